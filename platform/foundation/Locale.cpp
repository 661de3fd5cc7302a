/*
 * Builds locales from identifiers and reads the device's locale and preferred languages from the
 * POSIX environment, unless test overrides are set. The two overrides are globals guarded by
 * `gMutex`. `current` and `preferredLanguages` check them first. The scoped classes save the old
 * value, set a new one and restore the old one on destruction, so nested scopes unwind in reverse
 * order. ICU locales come from a per-process cache keyed by the identifier as given. The
 * separators are read from ICU's decimal symbols, with ASCII fallbacks when the symbols cannot be
 * loaded.
 */
#include "Locale.h"

#include "IcuSupport.h"

#include <unicode/dcfmtsym.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace platform {
namespace {

std::mutex gMutex;
std::optional<std::string> gCurrentOverride;
// An override that holds an empty list counts as unset in `preferredLanguages`.
std::optional<std::vector<std::string>> gLanguagesOverride;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// "de_AT.UTF-8@euro" -> "de_AT": the codeset and most modifiers say nothing
// about the language or region. The C library names a few scripts by a
// modifier: "sr_RS.UTF-8@latin" -> "sr_Latn_RS".
std::string identifierOfPosixName(std::string_view identifier) {
    // With neither '.' nor '@' present, find_first_of gives npos and the whole identifier is kept.
    std::string name(identifier.substr(0, identifier.find_first_of(".@")));
    size_t at = identifier.find('@');
    if (at == std::string_view::npos) return name;
    std::string_view modifier = identifier.substr(at + 1);
    // Any other modifier, such as "euro", is dropped.
    const char* script = modifier == "latin" ? "Latn" : modifier == "cyrillic" ? "Cyrl" : nullptr;
    if (!script) return name;
    size_t region = name.find('_');
    // Without a region the script is appended: "sr@latin" gives "sr_Latn".
    return name.substr(0, region) + "_" + script + (region == std::string::npos ? "" : name.substr(region));
}

bool isPosixDefault(const std::string& identifier) {
    // Empty means no locale variable was set.
    return identifier.empty() || identifier == "C" || identifier == "POSIX";
}

// The locale environment variables in POSIX precedence for messages, the
// first one that is set and not empty.
std::string localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = environment(name);
        if (!value.empty()) return identifierOfPosixName(value);
    }
    return {};
}

// ICU takes underscores as separators; "zh-Hans-CN" and "zh_Hans_CN" name the same locale.
// Building one costs far more than copying it, and a process names a few
// locales over and over, so each is built once.
icu::Locale makeIcuLocale(const std::string& identifier) {
    // When full, the cache is cleared as a whole rather than evicting single entries.
    constexpr size_t kMaxKept = 256;  // more only when identifiers come from outside; let them go
    static std::mutex mutex;
    // The map is allocated and never freed, so it outlives other static objects.
    static auto* made = new std::map<std::string, icu::Locale, std::less<>>;
    {
        std::lock_guard lock(mutex);
        // The cached locale is returned as a copy, so callers never share the map's entry.
        if (auto found = made->find(identifier); found != made->end()) return found->second;
    }
    // The lock is released while building, so two threads may build the same identifier; emplace
    // keeps whichever entry was inserted first.
    std::string name = identifierOfPosixName(identifier);
    for (char& c : name)
        if (c == '-') c = '_';
    icu::Locale locale(name.c_str());
    std::lock_guard lock(mutex);
    if (made->size() >= kMaxKept) made->clear();
    made->emplace(identifier, locale);
    return locale;
}

std::string symbol(const icu::Locale& locale, icu::DecimalFormatSymbols::ENumberFormatSymbol which,
                   const char* fallback) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(locale, status);
    // If ICU cannot load symbols for the locale, the ASCII fallback is returned.
    if (U_FAILURE(status)) return fallback;
    return detail::toUtf8(symbols.getConstSymbol(which));
}

}  // namespace

Locale::Locale(std::string identifier) : identifier_(std::move(identifier)), icuLocale_(makeIcuLocale(identifier_)) {}

Locale Locale::current() {
    {
        std::lock_guard lock(gMutex);
        if (gCurrentOverride) return Locale(*gCurrentOverride);
    }
    std::string identifier = localeFromEnvironment();
    // The POSIX default locale and an unset environment both read as en_US.
    return Locale(isPosixDefault(identifier) ? "en_US" : identifier);
}

std::vector<std::string> Locale::preferredLanguages() {
    {
        std::lock_guard lock(gMutex);
        if (gLanguagesOverride && !gLanguagesOverride->empty()) return *gLanguagesOverride;
    }
    // Language tags as the phone writes them: "de-AT", not "de_AT.UTF-8".
    auto toTag = [](std::string_view entry) {
        std::string tag = identifierOfPosixName(entry);
        for (char& c : tag)
            if (c == '_') c = '-';
        return tag;
    };
    std::vector<std::string> languages;
    std::string list = environment("LANGUAGE");
    // Using `<=` handles the entry after the last colon; "de_AT:en" gives "de-AT" then "en". An
    // empty LANGUAGE yields one empty entry, which is then dropped.
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string entry = identifierOfPosixName(std::string_view(list).substr(start, end - start));
        // Empty entries from "::", as well as C and POSIX, are skipped.
        if (!isPosixDefault(entry)) languages.push_back(toTag(entry));
        start = end + 1;
    }
    if (languages.empty()) {
        std::string identifier = localeFromEnvironment();
        // Falls back to the same LC_ALL, LC_MESSAGES, LANG order that `current` uses.
        if (!isPosixDefault(identifier)) languages.push_back(toTag(identifier));
    }
    // The final fallback keeps the list non-empty.
    if (languages.empty()) languages.push_back("en");
    return languages;
}

std::string Locale::languageCodeOf(std::string_view identifier) {
    // Cuts at the first separator of any kind and lowercases only ASCII letters.
    std::string code(identifier.substr(0, identifier.find_first_of("-_.@")));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return code;
}

void Locale::setCurrentForTesting(std::optional<std::string> identifier) {
    std::lock_guard lock(gMutex);
    gCurrentOverride = std::move(identifier);
}

void Locale::setPreferredLanguagesForTesting(std::optional<std::vector<std::string>> languages) {
    std::lock_guard lock(gMutex);
    gLanguagesOverride = std::move(languages);
}

std::string Locale::decimalSeparator() const {
    return symbol(icuLocale_, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, ".");
}

std::string Locale::groupingSeparator() const {
    return symbol(icuLocale_, icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, ",");
}

ScopedLocale::ScopedLocale(std::string identifier) {
    std::lock_guard lock(gMutex);
    // The saved value may be nullopt, and restoring it returns to the environment.
    saved_ = gCurrentOverride;
    gCurrentOverride = std::move(identifier);
}

ScopedLocale::~ScopedLocale() {
    std::lock_guard lock(gMutex);
    gCurrentOverride = std::move(saved_);
}

ScopedPreferredLanguages::ScopedPreferredLanguages(std::vector<std::string> languages) {
    std::lock_guard lock(gMutex);
    saved_ = gLanguagesOverride;
    gLanguagesOverride = std::move(languages);
}

ScopedPreferredLanguages::~ScopedPreferredLanguages() {
    std::lock_guard lock(gMutex);
    gLanguagesOverride = std::move(saved_);
}

}  // namespace platform

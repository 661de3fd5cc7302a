/*
 * Locates resource folders and serves their Info.plist, files and localized string tables. A
 * process-wide registry hands out one Bundle per canonical folder path and holds the main bundle,
 * whose folder a test may override; a ProcessState reset empties it. String lookups flow through
 * localizedStringForKey, then tableNamed, which keeps a per-bundle list of tables valid for one
 * reset generation and one chosen language, then sharedTableNamed, a process-wide cache by folder
 * and table name, then loadTable, which merges the .strings and .stringsdict files. The chosen
 * language comes from localization(), recomputed only when the preferred languages change.
 */
#include "Bundle.h"

#include "FormatConfig.h"
#include "Locale.h"
#include "ProcessState.h"
#include "PropertyList.h"
#include "StringsDict.h"
#include "StringsFile.h"
#include "SystemLog.h"

#include <algorithm>
#include <atomic>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kLanguageFolderExtension = ".lproj";

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Bundle>> bundles;  // by canonical path
    std::optional<fs::path> mainOverride;
    std::shared_ptr<Bundle> main;
};

Registry& registry() {
    static Registry* instance = new Registry;  // bundles live as long as the process
    // After a reset the registry builds new Bundle objects, while callers still holding old ones
    // keep using them.
    static const bool registered = ProcessState::onReset([] {
        std::lock_guard lock(instance->mutex);
        instance->bundles.clear();
        instance->mainOverride.reset();
        instance->main.reset();
    });
    (void)registered;
    return *instance;
}

// Follows the Linux /proc link to the running program; if that fails, falls back to the working
// directory, or an empty path if that fails too.
fs::path executableFolder() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::current_path(error);
    return executable.parent_path();
}

// Normalizes a language tag for comparison: underscores become dashes and ASCII capitals become
// lowercase, so "pt_BR" and "PT-br" both give "pt-br".
std::string lowercaseTag(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c == '_') c = '-';
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

// Accepts a type with or without a leading dot: ".strings" and "strings" both give "strings"; only
// one dot is removed.
std::string withoutDot(const std::string& type) {
    return !type.empty() && type.front() == '.' ? type.substr(1) : type;
}

void logTableProblem(const fs::path& file, const std::string& problem) {
    SystemLog::write("Cannot read the string table " + file.string() + ": " + problem);
}

}  // namespace

// Only Bundle can make a Key, so outside code must go through bundleWithPath or mainBundle. A path
// ending in ".lproj" marks the bundle as a language folder.
Bundle::Bundle(Key, fs::path path)
    : path_(path.string()), isLanguageFolder_(path.extension() == kLanguageFolderExtension) {}

std::shared_ptr<Bundle> Bundle::bundleWithPath(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::canonical(path, error);
    // A missing path, one that cannot be resolved, or a plain file gives nullptr.
    if (error || !fs::is_directory(canonical, error)) return nullptr;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The empty slot inserted on first sight is filled under the same lock, so concurrent callers
    // share one Bundle, and different spellings of a folder (symlinks, "..") share it through the
    // canonical key.
    auto& bundle = r.bundles[canonical.string()];
    if (!bundle) bundle = std::make_shared<Bundle>(Key{}, canonical);
    return bundle;
}

std::shared_ptr<Bundle> Bundle::mainBundle() {
    Registry& r = registry();
    fs::path path;
    {
        std::lock_guard lock(r.mutex);
        if (r.main) return r.main;
        // The path is chosen under the lock, but the bundle is built after releasing it, because
        // bundleWithPath locks the same non-recursive mutex.
        path = r.mainOverride ? *r.mainOverride : executableFolder();
    }
    // The main bundle always exists; a folder that does not simply has no resources.
    std::shared_ptr<Bundle> bundle = bundleWithPath(path);
    // A folder that does not exist still gets a bundle on its normalized absolute path, outside
    // the registry; it finds no Info.plist and no tables.
    if (!bundle) bundle = std::make_shared<Bundle>(Key{}, fs::absolute(path).lexically_normal());
    std::lock_guard lock(r.mutex);
    // Another thread may have stored a main bundle meanwhile; the first one stored is kept, so
    // every caller gets the same object.
    if (!r.main) r.main = bundle;
    return r.main;
}

void Bundle::setMainBundlePathForTesting(std::optional<fs::path> path) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.mainOverride = std::move(path);
    // The next mainBundle() call rebuilds from the new setting; holders of the previous main
    // bundle keep it.
    r.main.reset();
}

ScopedMainBundlePath::ScopedMainBundlePath(fs::path path) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Saves the override in force, not the folder in use, so the destructor restores either the
    // earlier override or the executable's folder.
    saved_ = r.mainOverride;
    r.mainOverride = std::move(path);
    r.main.reset();
}

ScopedMainBundlePath::~ScopedMainBundlePath() {
    Bundle::setMainBundlePathForTesting(std::move(saved_));
}

std::optional<std::string> Bundle::preferredLocalization(const std::vector<std::string>& localizations,
                                                         const std::vector<std::string>& preferences) {
    // Comparison uses lowercased tags, but the localization is returned as spelled in the list,
    // e.g. "Base" rather than "base".
    auto find = [&](const std::string& tag) -> std::optional<std::string> {
        for (const std::string& localization : localizations) {
            if (lowercaseTag(localization) == tag) return localization;
        }
        return std::nullopt;
    };
    // Example: localizations {"Base", "de", "en"} and preference "de_AT.UTF-8" cut at '.' to
    // "de-at", find no match, shorten to "de" and return "de".
    for (const std::string& preference : preferences) {
        // "de-AT.UTF-8" is no tag; its codeset says nothing about the language.
        std::string tag = lowercaseTag(preference.substr(0, preference.find_first_of(".@")));
        while (!tag.empty()) {
            if (auto found = find(tag)) return found;
            size_t dash = tag.rfind('-');
            // Drops the last subtag, "zh-hant-tw" to "zh-hant" to "zh" to empty, which ends this
            // preference and moves to the next.
            tag.resize(dash == std::string::npos ? 0 : dash);
        }
    }
    // Only after every preference has failed, "en" is tried, then "Base"; an empty preference list
    // goes straight here.
    if (auto english = find("en")) return english;
    return find("base");
}

const Dictionary& Bundle::infoDictionary() const {
    // Read at most once per bundle, even with concurrent callers; a missing file, a read failure
    // or a top value that is not a dictionary leaves it empty for good.
    std::call_once(infoOnce_, [this] {
        std::optional<Value> info = PropertyList::readFile(fs::path(path_) / "Info.plist");
        if (info && info->isDictionary()) info_ = std::move(*info->dictionary());
    });
    return info_;
}

std::optional<Value> Bundle::objectForInfoDictionaryKey(const std::string& key) const {
    const Dictionary& info = infoDictionary();
    auto found = info.find(key);
    if (found == info.end()) return std::nullopt;
    return found->second;
}

// With a name, checks only that exact file, the type appended after a dot unless empty. Without a
// name, scans the folder for names ending in ".type" and returns the smallest in byte order. No
// name together with no type finds nothing.
std::optional<std::string> Bundle::findResource(const fs::path& folder, const std::optional<std::string>& name,
                                                const std::string& type) const {
    std::error_code error;
    if (name) {
        std::string file = type.empty() ? *name : *name + "." + type;
        if (file.empty()) return std::nullopt;
        fs::path candidate = folder / file;
        // fs::exists accepts folders too, which lets a type like "lproj" name a language folder.
        if (fs::exists(candidate, error)) return candidate.string();
        return std::nullopt;
    }
    if (type.empty()) return std::nullopt;
    std::vector<std::string> matches;
    std::string suffix = "." + type;
    // Stops at the first iteration error, keeping the matches seen so far; a folder that cannot be
    // opened gives none.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string file = it->path().filename().string();
        // The length check skips a file named just ".type", which has no name before its
        // extension.
        if (file.size() > suffix.size() && file.ends_with(suffix)) matches.push_back(file);
    }
    if (matches.empty()) return std::nullopt;
    return (folder / *std::min_element(matches.begin(), matches.end())).string();
}

std::optional<std::string> Bundle::pathForResource(const std::optional<std::string>& name,
                                                   const std::string& type) const {
    return pathForResource(name, type, std::nullopt);
}

// Searches the root plus inDirectory first, then the same subfolder inside the chosen language's
// folder. A language-folder bundle stops after its own root, and with no chosen language only the
// root is searched.
std::optional<std::string> Bundle::pathForResource(const std::optional<std::string>& name, const std::string& type,
                                                   const std::optional<std::string>& inDirectory) const {
    std::string bareType = withoutDot(type);
    fs::path root(path_);
    fs::path subfolder = inDirectory ? fs::path(*inDirectory) : fs::path();
    if (auto found = findResource(root / subfolder, name, bareType)) return found;
    if (isLanguageFolder_) return std::nullopt;
    if (auto language = localization()) {
        return findResource(root / (*language + std::string(kLanguageFolderExtension)) / subfolder, name, bareType);
    }
    return std::nullopt;
}

std::optional<Url> Bundle::URLForResource(const std::optional<std::string>& name, const std::string& type) const {
    std::optional<std::string> path = pathForResource(name, type);
    if (!path) return std::nullopt;
    return Url::fileURLWithPath(*path);
}

const std::vector<std::string>& Bundle::localizations() const {
    // Scanned once per bundle, so folders added later go unseen. Only directories with a non-empty
    // stem count, which skips a bare ".lproj" and a file named "de.lproj"; sorting makes the order
    // independent of directory iteration.
    std::call_once(localizationsOnce_, [this] {
        std::error_code error;
        for (fs::directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
            const fs::path& entry = it->path();
            std::error_code ignored;
            if (entry.extension() == kLanguageFolderExtension && !entry.stem().empty() &&
                fs::is_directory(entry, ignored)) {
                localizations_.push_back(entry.stem().string());
            }
        }
        std::sort(localizations_.begin(), localizations_.end());
    });
    return localizations_;
}

std::optional<std::string> Bundle::localization() const {
    // A language folder reports its own stem, "de" for "de.lproj", without consulting the
    // preferences.
    if (isLanguageFolder_) return fs::path(path_).stem().string();
    // The preferred languages can change under a test; anything else sees one answer.
    std::vector<std::string> preferences = Locale::preferredLanguages();
    std::lock_guard lock(mutex_);
    // resolvedFor_ starts empty, so the first call always computes; after that the choice is
    // recomputed only when the preference list differs from the one it was made for.
    if (resolvedFor_ != preferences) {
        localization_ = preferredLocalization(localizations(), preferences);
        resolvedFor_ = std::move(preferences);
    }
    return localization_;
}

// Only the chosen language's table is searched; a missing key does not fall back to the root or to
// other languages, only to the value or the key.
std::string Bundle::localizedStringForKey(const std::string& key, const std::optional<std::string>& value,
                                          const std::optional<std::string>& table) const {
    std::shared_ptr<const Table> texts = tableNamed(table && !table->empty() ? *table : "Localizable");
    auto found = texts->texts.find(key);
    if (found != texts->texts.end()) return found->second;
    // An empty value counts as none, so "" falls through to returning the key itself.
    if (value && !value->empty()) return *value;
    return key;
}

namespace {
// Counts the resets of the process-wide tables, so that a bundle can tell
// whether the tables it has looked up are still the kept ones.
std::atomic<std::uint64_t> tablesGeneration{1};
}  // namespace

std::shared_ptr<const Bundle::Table> Bundle::tableNamed(const std::string& name) const {
    // The generation is read first, so a reset during this lookup leaves the entries stored below
    // marked stale instead of passing as current.
    std::uint64_t generation = tablesGeneration.load();
    // A language folder reads its own language; the others what is chosen now.
    std::optional<std::string> chosen = isLanguageFolder_ ? std::nullopt : localization();
    {
        std::lock_guard lock(mutex_);
        // Stored entries count only when both the reset generation and the chosen language match
        // those they were stored under; the list is searched by name, one entry at a time.
        if (tablesGeneration_ == generation && tablesLocalization_ == chosen)
            for (const auto& [tableName, table] : tables_)
                if (tableName == name) return table;
    }
    // Loaded without holding the bundle's mutex, since the shared cache may read files from disk.
    std::shared_ptr<const Table> table = sharedTableNamed(name, chosen);
    std::lock_guard lock(mutex_);
    // A new generation or language drops all old entries before the new one is added.
    if (tablesGeneration_ != generation || tablesLocalization_ != chosen) {
        tables_.clear();
        tablesGeneration_ = generation;
        tablesLocalization_ = chosen;
    }
    // Two threads missing the same name may both append it; the search returns the first, and both
    // entries point to the table the shared cache kept.
    tables_.emplace_back(name, table);
    return table;
}

// Picks the folder to read: a language folder reads itself, other bundles read
// "<localization>.lproj", or the root with an empty language when no localization is chosen.
std::shared_ptr<const Bundle::Table> Bundle::sharedTableNamed(const std::string& name,
                                                              const std::optional<std::string>& localization) const {
    fs::path folder(path_);
    std::string language;
    if (isLanguageFolder_) {
        language = folder.stem().string();
    } else if (localization) {
        language = *localization;
        folder /= language + std::string(kLanguageFolderExtension);
    }
    // The main bundle and the bundle of one of its language folders read the
    // same files, so the tables are kept once per process, by folder and name.
    struct Cache {
        std::mutex mutex;
        std::map<std::string, std::shared_ptr<const Table>> tables;
    };
    static Cache* cache = new Cache;  // tables live as long as the process
    // Besides clearing the cache, a reset increments tablesGeneration, so every bundle's own table
    // list becomes stale on its next lookup.
    static const bool registered = ProcessState::onReset([] {
        std::lock_guard lock(cache->mutex);
        cache->tables.clear();
        ++tablesGeneration;
    });
    (void)registered;

    // For folder "/app/de.lproj" and table "Localizable" the key is "/app/de.lproj\nLocalizable".
    std::string cacheKey = folder.string() + '\n' + name;
    {
        std::lock_guard lock(cache->mutex);
        auto cached = cache->tables.find(cacheKey);
        if (cached != cache->tables.end()) return cached->second;
    }
    // Read outside the lock; if two threads race, both read and the first stored wins.
    std::shared_ptr<const Table> loaded = loadTable(folder, language, name);
    std::lock_guard lock(cache->mutex);
    // emplace keeps an entry that is already there and returns it, so a losing thread's freshly
    // read table is discarded.
    return cache->tables.emplace(cacheKey, std::move(loaded)).first->second;
}

// A missing file adds nothing, so with neither file the table is empty and every lookup falls
// back. Problems are logged, not thrown, and whatever entries were read are still used.
std::shared_ptr<const Bundle::Table> Bundle::loadTable(const fs::path& folder, const std::string& language,
                                                       const std::string& name) const {
    auto table = std::make_shared<Table>();
    std::error_code error;
    fs::path stringsPath = folder / (name + ".strings");
    if (fs::exists(stringsPath, error)) {
        StringsFile::Result strings = StringsFile::readFile(stringsPath);
        if (strings.error) logTableProblem(stringsPath, *strings.error);
        table->texts = std::move(strings.entries);
    }
    fs::path pluralsPath = folder / (name + ".stringsdict");
    if (fs::exists(pluralsPath, error)) {
        std::string problem;
        std::optional<Value> root = PropertyList::readFile(pluralsPath, &problem);
        // An unreadable or non-dictionary plist is logged, with a generic message when the reader
        // gave none, and is still passed to StringsDict::parse, as an empty Value when nothing was
        // read.
        if (!root || !root->isDictionary())
            logTableProblem(pluralsPath, problem.empty() ? "not a property-list dictionary" : problem);
        for (auto& [key, entry] : StringsDict::parse(root ? *root : Value())) {
            // Plural entries overwrite .strings entries with the same key; each carries the
            // table's language (empty at the root) for formatting its variants.
            table->texts[key] = attachFormatConfig(entry.formatKey, FormatConfig{language, std::move(entry.variables)});
        }
    }
    return table;
}

}  // namespace platform

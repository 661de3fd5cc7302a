#pragma once

#include <unicode/locid.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A locale by its identifier ("de_DE", "en-US", "ru_RU.UTF-8"). The device's
// locale and preferred languages come from the environment (LC_ALL,
// LC_MESSAGES, LANG, LANGUAGE) unless a test sets them.
class Locale {
public:
    // An identifier ICU does not know still gives a locale: ICU falls back to
    // its root data for it, as the phone does for an unknown region.
    explicit Locale(std::string identifier);

    // From LC_ALL, else LC_MESSAGES, else LANG; "C", "POSIX" or nothing is "en_US".
    static Locale current();
    // The user's languages in order of preference, such as {"de-AT", "en"};
    // from LANGUAGE (colon-separated), else LC_ALL, else LANG. Never empty.
    static std::vector<std::string> preferredLanguages();
    // "de" for "de-AT", "de_AT", "de_AT.UTF-8" and "de_AT@euro".
    static std::string languageCodeOf(std::string_view identifier);

    // Overrides for tests; nullopt goes back to the environment, and so does an
    // empty list of languages, which would break the promise of at least one.
    static void setCurrentForTesting(std::optional<std::string> identifier);
    static void setPreferredLanguagesForTesting(std::optional<std::vector<std::string>> languages);

    const std::string& identifier() const { return identifier_; }
    std::string languageCode() const { return languageCodeOf(identifier_); }
    const icu::Locale& icuLocale() const { return icuLocale_; }

    // The locale's number symbols: "," and "." for de_DE, "." and "," for en_US.
    std::string decimalSeparator() const;
    std::string groupingSeparator() const;

private:
    std::string identifier_;
    icu::Locale icuLocale_;
};

// Sets the current locale for a scope and restores the previous setting after it.
class ScopedLocale {
public:
    explicit ScopedLocale(std::string identifier);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    std::optional<std::string> saved_;
};

// Sets the preferred languages for a scope and restores the previous setting after it.
class ScopedPreferredLanguages {
public:
    explicit ScopedPreferredLanguages(std::vector<std::string> languages);
    ~ScopedPreferredLanguages();
    ScopedPreferredLanguages(const ScopedPreferredLanguages&) = delete;
    ScopedPreferredLanguages& operator=(const ScopedPreferredLanguages&) = delete;

private:
    std::optional<std::vector<std::string>> saved_;
};

}  // namespace platform

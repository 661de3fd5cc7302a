/*
 * Checks how Locale reads identifiers and the process environment: language codes from many
 * spellings, the current locale chosen from LC_ALL, LC_MESSAGES and LANG, the preferred-language
 * list from LANGUAGE, and separators per locale. Each case sets its variables through
 * ScopedEnvironment, with std::nullopt for an unset one. The test-only overrides, the scoped ones
 * and the setForTesting calls, must beat the environment and must restore when they end.
 */
#include "tests/support/ScopedEnvironment.h"

#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

using platform::Locale;
using vimo::test::ScopedEnvironment;

// The code is the leading subtag, lower-cased, whatever the separator or suffix: "EN_us" gives
// "en", three-letter "fil" stays whole, and "-AT", which starts with a separator, has none.
TEST(Locale, LanguageCodeOfIdentifiers) {
    struct Case {
        const char* identifier;
        const char* code;
    } cases[] = {
        {"de-AT", "de"},      {"de_AT", "de"},       {"de_AT.UTF-8", "de"}, {"de_AT@euro", "de"},
        {"de", "de"},         {"zh-Hans-CN", "zh"},  {"EN_us", "en"},       {"fil_PH", "fil"},
        {"", ""},             {"-AT", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(Locale::languageCodeOf(c.identifier), c.code);
        EXPECT_EQ(Locale(c.identifier).languageCode(), c.code);
    }
}

// The first non-empty value of LC_ALL, LC_MESSAGES and LANG wins, with encoding and modifier
// dropped. Empty strings count as unset, so LANG's "de_AT@euro" gives "de_AT". C, POSIX or nothing
// set map to en_US, and the @latin and @cyrillic modifiers become script subtags.
TEST(Locale, CurrentFromEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* identifier;
    } cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE"},
        {"", "", "de_AT@euro", "de_AT"},
        {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR"},
        {"ru_RU.UTF-8", "fr_FR", "de_DE.UTF-8", "ru_RU"},
        // LC_ALL=C means the C locale, whatever LANG says.
        {"C", nullptr, "de_DE.UTF-8", "en_US"},
        {nullptr, nullptr, "C.UTF-8", "en_US"},
        {nullptr, nullptr, "POSIX", "en_US"},
        {nullptr, nullptr, nullptr, "en_US"},
        // The C library names these scripts by a modifier.
        {"sr_RS.UTF-8@latin", nullptr, nullptr, "sr_Latn_RS"},
        {"uz.UTF-8@cyrillic", nullptr, nullptr, "uz_Cyrl"},
    };
    // nullptr in a case means the variable is absent, not empty.
    auto value = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " / " + (c.lcMessages ? c.lcMessages : "-") + " / " +
                     (c.lang ? c.lang : "-"));
        ScopedEnvironment all("LC_ALL", value(c.lcAll));
        ScopedEnvironment messages("LC_MESSAGES", value(c.lcMessages));
        ScopedEnvironment lang("LANG", value(c.lang));
        EXPECT_EQ(Locale::current().identifier(), c.identifier);
    }
}

// LANGUAGE is a colon list: empty entries and C are skipped, underscores become hyphens and the
// encoding goes, so "nb_NO.UTF-8" becomes "nb-NO". When LANGUAGE gives nothing, the locale from
// LC_ALL or LANG supplies the entry, and with nothing usable the list is just "en".
TEST(Locale, PreferredLanguagesFromEnvironment) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lang;
        std::vector<std::string> expected;
    } cases[] = {
        {"de_AT:en", "", "fr_FR.UTF-8", {"de-AT", "en"}},
        {"sv::C:nb_NO.UTF-8", "", "", {"sv", "nb-NO"}},
        {"", "", "pt_BR.UTF-8", {"pt-BR"}},
        {"", "ru_RU.UTF-8", "de_DE.UTF-8", {"ru-RU"}},
        {":", "", "C", {"en"}},
        {"sr@latin:sr", "", "", {"sr-Latn", "sr"}},
        {"", "", "", {"en"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " / " + c.lcAll + " / " + c.lang);
        ScopedEnvironment language("LANGUAGE", c.language);
        ScopedEnvironment all("LC_ALL", c.lcAll);
        // LC_MESSAGES is unset in every case so that a value from the surrounding environment
        // cannot decide the fallback.
        ScopedEnvironment messages("LC_MESSAGES", std::nullopt);
        ScopedEnvironment lang("LANG", c.lang);
        EXPECT_EQ(Locale::preferredLanguages(), c.expected);
    }
}

// Scoped overrides nest: the inner pair replaces the outer one, and the outer one returns when the
// inner scope ends. Once all of them are gone, LC_ALL's fr_FR is back.
TEST(Locale, TestOverridesBeatEnvironmentAndScopesRestore) {
    ScopedEnvironment language("LANGUAGE", "fr");
    ScopedEnvironment all("LC_ALL", "fr_FR.UTF-8");
    {
        platform::ScopedLocale locale("de_DE");
        platform::ScopedPreferredLanguages languages({"de-AT", "en"});
        EXPECT_EQ(Locale::current().identifier(), "de_DE");
        EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"de-AT", "en"}));
        {
            platform::ScopedLocale inner("ru_RU");
            platform::ScopedPreferredLanguages innerLanguages({"ru"});
            EXPECT_EQ(Locale::current().identifier(), "ru_RU");
            EXPECT_EQ(Locale::preferredLanguages(), std::vector<std::string>{"ru"});
        }
        EXPECT_EQ(Locale::current().identifier(), "de_DE");
        EXPECT_EQ(Locale::preferredLanguages(), (std::vector<std::string>{"de-AT", "en"}));
        // An empty list would break the promise of at least one language.
        platform::ScopedPreferredLanguages none({});
        // With the empty list in force the result is "fr" from LANGUAGE, not the outer de-AT list,
        // so an empty override acts as no override at all.
        EXPECT_EQ(Locale::preferredLanguages(), std::vector<std::string>{"fr"});
    }
    EXPECT_EQ(Locale::current().identifier(), "fr_FR");

    // The unscoped setters hold until they are reset with std::nullopt; after that the environment
    // decides again.
    Locale::setCurrentForTesting("pl_PL");
    Locale::setPreferredLanguagesForTesting(std::vector<std::string>{"pl"});
    EXPECT_EQ(Locale::current().identifier(), "pl_PL");
    EXPECT_EQ(Locale::preferredLanguages(), std::vector<std::string>{"pl"});
    Locale::setCurrentForTesting(std::nullopt);
    Locale::setPreferredLanguagesForTesting(std::nullopt);
    EXPECT_EQ(Locale::current().identifier(), "fr_FR");
    EXPECT_EQ(Locale::preferredLanguages(), std::vector<std::string>{"fr"});
}

TEST(Locale, NumberSeparators) {
    struct Case {
        const char* identifier;
        const char* decimal;
        const char* grouping;
    } cases[] = {
        {"en_US", ".", ","},
        {"de_DE", ",", "."},
        {"de-DE", ",", "."},
        {"de_DE.UTF-8", ",", "."},
        {"ru_RU", ",", "\u00A0"},  // no-break space
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        Locale locale(c.identifier);
        // identifier() returns the text as given, "de_DE.UTF-8" included, while the separators
        // resolve the same way for every spelling.
        EXPECT_EQ(locale.identifier(), c.identifier);
        EXPECT_EQ(locale.decimalSeparator(), c.decimal);
        EXPECT_EQ(locale.groupingSeparator(), c.grouping);
    }
}

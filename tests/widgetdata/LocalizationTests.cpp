/*
 * Checks how string lookup falls back across language tables, and how the app's language code and
 * locale are chosen between the code stored in the app group's user defaults and the device's
 * preferred languages. Each test sets up a test app group, a test bundle and scoped device
 * languages or locale, then queries localizedString, appLanguageCode and appLocale. A code written
 * with writeUserDefaults counts from the next query on.
 */
#include "widgetdata/Localization.h"

#include "store/LocalizablePreference.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

namespace {

// The German cases show the order of lookup: the language's own text, then English only when that
// text is empty, and otherwise the key itself.
TEST(LocalizedString, FallsBackToEnglishOnlyForEmptyTexts) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle({}, {vimo::test::testResources() / "LocalizationBundle"});
    platform::ScopedPreferredLanguages languages({"en"});
    struct Case {
        const char* name;
        const char* key;
        std::optional<std::string> table;
        std::optional<std::string> code;
        std::string expected;
    };
    const Case cases[] = {
        {"the language's text", "greeting", {}, "de", "Hallo"},
        {"empty in German: English", "emptyInGerman", {}, "de", "English text"},
        {"empty in English: no retry", "emptyEverywhere", {}, "en", ""},
        {"empty in both", "emptyEverywhere", {}, "de", ""},
        {"in no table: the key", "nowhere", {}, "de", "nowhere"},
        // The German table's key echo is not empty, so English is not asked.
        {"missing in German only", "englishOnly", {}, "de", "englishOnly"},
        {"a table", "greeting", "Extra", "de", "Hallo aus Extra"},
        {"a table the language lacks", "greeting", "Extra", "ru", "greeting"},
        {"no folder for the code: the main bundle", "greeting", {}, "fr", "Hello"},
        {"no code: the first language folder", "greeting", {}, std::nullopt, "Hallo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vimo::localizedString(c.key, c.table, c.code), c.expected);
    }
}

// The device's regional "de-AT" is cut to the bare code "de", for the code and the locale alike.
TEST(AppLanguageCode, PrefersTheAppGroupCodeOverTheDevice) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle;
    platform::ScopedPreferredLanguages languages({"de-AT"});

    EXPECT_EQ(vimo::appLanguageCode(), "de");
    EXPECT_EQ(vimo::appLocale().identifier(), "de");

    // Writing the stored code after the first checks shows it overriding the device within the
    // same setup.
    groups.writeUserDefaults({{"user_language_code", "ru"}});
    EXPECT_EQ(vimo::appLanguageCode(), "ru");
    EXPECT_EQ(vimo::appLocale().identifier(), "ru");
}

// A Polish user on an English device: the bundle has no Polish texts, yet the
// language still picks the locale (and the plural rule).
TEST(AppLanguageCode, ALanguageTheBundleLacksIsStillTheUsers) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle({}, {vimo::test::testResources() / "LocalizationBundle"});
    platform::ScopedPreferredLanguages languages({"en"});
    groups.writeUserDefaults({{"user_language_code", "pl"}});

    EXPECT_EQ(vimo::appLanguageCode(), "pl");
    EXPECT_EQ(vimo::appLocale().identifier(), "pl");
    // With no Polish folder, the lookup for "pl" falls back to the main bundle's "Hello".
    EXPECT_EQ(vimo::localizedString("greeting", std::nullopt, vimo::appLanguageCode()), "Hello");
}

TEST(AppLanguageCode, AMalformedCodeGivesWayToTheDevice) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle({}, {vimo::test::testResources() / "LocalizationBundle"});
    platform::ScopedPreferredLanguages languages({"de-AT"});
    // Relative and absolute paths, a 36-character code, a 2 MiB code (2 << 20 characters) and an
    // empty string are each set aside, so the device's "de" is used and the German text is found.
    const std::string codes[] = {"../en", "/abs/ru", "ru/../en", std::string(36, 'r'), std::string(2 << 20, 'r'), ""};
    for (const std::string& code : codes) {
        // Only the first 40 characters go into the trace, which keeps the 2 MiB case readable.
        SCOPED_TRACE(code.substr(0, 40));
        groups.writeUserDefaults({{"user_language_code", code}});
        EXPECT_EQ(vimo::appLanguageCode(), "de");
        EXPECT_EQ(vimo::appLocale().identifier(), "de");
        EXPECT_EQ(vimo::localizedString("greeting", std::nullopt, vimo::appLanguageCode()), "Hallo");
    }
}

TEST(AppLanguageCode, WithoutAnyCodeTheLocaleIsTheDevices) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle;
    platform::ScopedLocale locale("pt_BR");
    // Clearing the shared preference's code leaves no code at all: the code is nullopt and the
    // locale is the device's full identifier, region included.
    vimo::LocalizablePreference::shared()->setPreferredLanguageCode(std::nullopt);

    EXPECT_EQ(vimo::appLanguageCode(), std::nullopt);
    EXPECT_EQ(vimo::appLocale().identifier(), "pt_BR");
}

}  // namespace

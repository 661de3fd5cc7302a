/*
 * Tests how platform::Bundle opens folders, caches one object per folder, finds resources and
 * picks localizations, and how it looks up localized strings in .strings and .stringsdict tables,
 * including plural forms and damaged files. The tests use a fixed test bundle, either whole or
 * through single language folders opened as bundles of their own. Scoped helpers move the main
 * bundle, set the preferred languages or capture the log for one block, and one test checks that
 * the main bundle returns afterwards.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/SystemLog.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

using platform::Bundle;
namespace fs = std::filesystem;

namespace {

// canonical resolves symlinks and "." parts, so the expected paths compare equal to bundlePath,
// which is reported in canonical form.
fs::path testBundlePath() { return fs::canonical(vimo::test::testResources() / "TestBundle"); }

// A folder such as en.lproj opened directly reads its own tables, with no choice by preferred
// language.
std::shared_ptr<Bundle> languageBundle(const std::string& language) {
    return Bundle::bundleWithPath(testBundlePath() / (language + ".lproj"));
}

}  // namespace

// Both a missing path and a regular file give null, and the same folder reached through "." and a
// trailing slash returns the identical shared object. An empty folder has no info and no
// localizations.
TEST(Bundle, OpensFoldersOnlyAndOnceEach) {
    vimo::test::TempDir dir;
    vimo::test::writeFile(dir / "file.txt", "x");
    EXPECT_EQ(Bundle::bundleWithPath(dir / "missing"), nullptr);
    EXPECT_EQ(Bundle::bundleWithPath(dir / "file.txt"), nullptr);
    auto bundle = Bundle::bundleWithPath(dir.path());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(Bundle::bundleWithPath(dir.path() / "." / ""), bundle);
    EXPECT_EQ(bundle->bundlePath(), fs::canonical(dir.path()).string());
    EXPECT_TRUE(bundle->infoDictionary().empty());
    EXPECT_TRUE(bundle->localizations().empty());
}

TEST(Bundle, MainBundleIsTheExecutableFolderUnlessATestMovesIt) {
    char executable[4096] = {};
    // readlink writes no terminating null, so the buffer starts zeroed and one byte is held back
    // for it.
    ASSERT_GT(readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
    EXPECT_EQ(Bundle::mainBundle()->bundlePath(), fs::canonical(fs::path(executable).parent_path()).string());
    {
        // While the scope lasts, mainBundle is the test bundle and the same cached object that
        // bundleWithPath returns; afterwards it goes back to the executable's folder.
        platform::ScopedMainBundlePath scoped(testBundlePath());
        EXPECT_EQ(Bundle::mainBundle()->bundlePath(), testBundlePath().string());
        EXPECT_EQ(Bundle::mainBundle(), Bundle::bundleWithPath(testBundlePath()));
    }
    EXPECT_NE(Bundle::mainBundle()->bundlePath(), testBundlePath().string());
}

TEST(Bundle, ReadsItsInfoDictionary) {
    auto bundle = Bundle::bundleWithPath(testBundlePath());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(*bundle->objectForInfoDictionaryKey("DataModelName")->string(), "TestModel");
    EXPECT_EQ(bundle->objectForInfoDictionaryKey("TestNumber")->number()->integerValue(), 7);
    // A missing key gives an empty result rather than a placeholder.
    EXPECT_FALSE(bundle->objectForInfoDictionaryKey("Missing"));
    EXPECT_EQ(bundle->infoDictionary().size(), 3u);
}

// The type may carry a leading dot, or the name may carry the extension with an empty type. A file
// in a subfolder is found only when that folder is given, and a localized resource is found in the
// folder of the preferred language, here en. Without a name, the first match in name order wins,
// so Base.lproj comes before de.lproj.
TEST(Bundle, FindsResourcesByNameTypeAndFolder) {
    platform::ScopedPreferredLanguages languages({"en"});
    auto bundle = Bundle::bundleWithPath(testBundlePath());
    const std::string root = testBundlePath().string();
    struct Case {
        std::optional<std::string> name;
        std::string type;
        std::optional<std::string> directory;
        std::optional<std::string> expected;  // relative to the bundle
    } cases[] = {
        {"de", "lproj", {}, "de.lproj"},
        {"fr", "lproj", {}, {}},
        {{}, "lproj", {}, "Base.lproj"},  // without a name: the first in name order
        {"Notes", "txt", {}, "Notes.txt"},
        {"Notes", ".txt", {}, "Notes.txt"},
        {"Notes.txt", "", {}, "Notes.txt"},
        {"Items", "json", "Data", "Data/Items.json"},
        {"Items", "json", {}, {}},
        {"Localizable", "strings", {}, "en.lproj/Localizable.strings"},  // in the language folder
        {{}, "", {}, {}},
        {"", "", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.value_or("(none)") + "." + c.type);
        auto path = bundle->pathForResource(c.name, c.type, c.directory);
        if (c.expected) {
            ASSERT_TRUE(path);
            EXPECT_EQ(*path, root + "/" + *c.expected);
        } else {
            EXPECT_FALSE(path) << *path;
        }
    }
    EXPECT_EQ(bundle->URLForResource("Notes", "txt")->path(), root + "/Notes.txt");
    // Localizations are the .lproj folder names without the extension, in sorted order.
    EXPECT_EQ(bundle->localizations(), (std::vector<std::string>{"Base", "de", "en", "pl", "ru"}));
}

// Matching ignores case and treats "_" like "-"; a longer tag falls back to a known prefix (de-CH
// to de, zh-Hans-CN to zh-Hans), and preferences are tried in order. When none match, en is chosen
// over Base, then Base alone, and otherwise none.
TEST(Bundle, PreferredLocalizationMatchesLanguageTags) {
    const std::vector<std::string> available = {"Base", "de", "de-AT", "en", "zh-Hans"};
    struct Case {
        std::vector<std::string> available;
        std::vector<std::string> preferences;
        std::optional<std::string> expected;
    } cases[] = {
        {available, {"de-AT"}, "de-AT"},
        {available, {"de_AT"}, "de-AT"},
        {available, {"DE-at"}, "de-AT"},
        {available, {"de-CH"}, "de"},
        {available, {"zh-Hans-CN"}, "zh-Hans"},
        {available, {"fr", "de"}, "de"},
        {available, {"fr"}, "en"},
        {{"Base", "fr"}, {"de"}, "Base"},
        {{"fr"}, {"de"}, {}},
        {{}, {"de"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferences.front());
        EXPECT_EQ(Bundle::preferredLocalization(c.available, c.preferences), c.expected);
    }
}

// de-AT falls back to the de folder, ru-RU to ru, and fr, which has no folder, to English.
TEST(Bundle, MainBundleLooksUpInThePreferredLanguage) {
    platform::ScopedMainBundlePath scoped(testBundlePath());
    struct Case {
        std::vector<std::string> languages;
        const char* today;
    } cases[] = {
        {{"de-AT"}, "Heute"},  // a UTF-16 table
        {{"ru-RU", "de"}, "Сегодня"},
        {{"fr"}, "Today"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.languages.front());
        platform::ScopedPreferredLanguages languages(c.languages);
        EXPECT_EQ(Bundle::mainBundle()->localizedStringForKey("today", std::nullopt, std::nullopt), c.today);
    }
}

// An absent or empty table name means Localizable. For a missing key, a non-empty value is
// returned, and otherwise the key itself; the key is also what an unknown table or a folder
// without the table gives.
TEST(Bundle, LanguageFolderLooksUpInItsOwnTables) {
    struct Case {
        const char* language;
        const char* key;
        std::optional<std::string> value;
        std::optional<std::string> table;
        const char* expected;
    } cases[] = {
        {"en", "today", {}, {}, "Today"},
        {"en", "today", {}, "", "Today"},
        {"en", "today", "ignored", "Localizable", "Today"},
        {"de", "today", {}, {}, "Heute"},
        {"de", "unit", {}, {}, "Stück"},
        {"de", "unit.oz.short %g", {}, "Measurement", "%g oz"},  // a big-endian UTF-16 table
        {"en", "empty", "fallback", {}, ""},  // an empty text is still an entry
        {"en", "missing", {}, {}, "missing"},
        {"en", "missing", "", {}, "missing"},
        {"en", "missing", "fallback", {}, "fallback"},
        {"en", "today", {}, "NoSuchTable", "today"},
        {"pl", "today", {}, {}, "today"},  // a folder without the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        auto bundle = languageBundle(c.language);
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(bundle->localizedStringForKey(c.key, c.value, c.table), c.expected);
    }
    EXPECT_EQ(languageBundle("ru")->localization(), "ru");
}

// A .stringsdict entry takes precedence over a .strings entry of the same key. Forms are chosen by
// the table's language, not by the en_US locale used for formatting. So Russian uses "час" for 21,
// "часа" for 22 and "часов" for 25, while Polish uses "godzin" for 21. English "files count" has a
// separate form for 0.
TEST(Bundle, PluralEntriesWinAndFormatInTheirTableLanguage) {
    auto english = languageBundle("en");
    std::string hours = english->localizedStringForKey("hours count", std::nullopt, std::nullopt);
    EXPECT_EQ(platform::displayText(hours), "%#@hours@");  // over the .strings entry of the same key
    struct Case {
        const char* language;
        const char* key;
        int64_t count;
        const char* expected;
    } cases[] = {
        {"en", "hours count", 1, "1 hour"},
        {"en", "hours count", 2, "2 hours"},
        {"en", "hours count", 0, "0 hours"},
        {"en", "files count", 0, "no files"},
        {"en", "files count", 21, "21 files"},
        {"ru", "hours count", 1, "1 час"},
        {"ru", "hours count", 2, "2 часа"},
        {"ru", "hours count", 5, "5 часов"},
        {"ru", "hours count", 21, "21 час"},
        {"ru", "hours count", 22, "22 часа"},
        {"ru", "hours count", 25, "25 часов"},
        {"ru", "hours count", 0, "0 часов"},
        {"ru", "short hours count", 5, "5 ч"},  // the same format text with its own variants
        {"pl", "hours count", 1, "1 godzina"},
        {"pl", "hours count", 2, "2 godziny"},
        {"pl", "hours count", 5, "5 godzin"},
        {"pl", "hours count", 21, "21 godzin"},
        {"pl", "hours count", 22, "22 godziny"},
        {"pl", "hours count", 25, "25 godzin"},
        {"pl", "hours count", 0, "0 godzin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key + " " + std::to_string(c.count));
        std::optional<std::string> table;
        // Tables other than English keep their plural entries in StringPlurals.
        if (std::string(c.language) != "en") table = "StringPlurals";
        std::string text = languageBundle(c.language)->localizedStringForKey(c.key, std::nullopt, table);
        // The locale formats the number only; the table's language picks the form.
        EXPECT_EQ(platform::localizedFormat("en_US", text, {c.count}), c.expected);
    }
}

TEST(Bundle, DamagedTablesGiveTheEntriesBeforeTheDamageAndALogLine) {
    vimo::test::TempDir dir;
    vimo::test::writeFile(dir / "en.lproj/Broken.strings", "\"a\" = \"1\";\n\"b\" = ");
    vimo::test::writeFile(dir / "en.lproj/Broken.stringsdict", "<plist><dict><key>c</key>");
    auto bundle = Bundle::bundleWithPath(dir / "en.lproj");
    ASSERT_NE(bundle, nullptr);
    platform::ScopedLogCapture log;
    EXPECT_EQ(bundle->localizedStringForKey("a", std::nullopt, "Broken"), "1");
    EXPECT_EQ(bundle->localizedStringForKey("b", std::nullopt, "Broken"), "b");
    EXPECT_EQ(bundle->localizedStringForKey("c", "dflt", "Broken"), "dflt");
    ASSERT_EQ(log.lines().size(), 2u);  // read once, reported once per file
    EXPECT_NE(log.lines()[0].find("Broken.strings: line 2"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("Broken.stringsdict"), std::string::npos) << log.lines()[1];
}

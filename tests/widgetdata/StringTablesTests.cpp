/*
 * Checks the shipped string tables in the en, de and ru language folders: that each has every key
 * the widgets look up, that related texts use consistent words, and that hour counts agree with
 * the number. It also checks that the Pellora Info.plist names the expected group and model.
 * tableTexts merges a table's .strings entries with the keys of its .stringsdict, storing a
 * placeholder for each plural so that only presence is tested. Word checks fold case through ICU
 * before comparing.
 */
#include "widgetdata/Localization.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringsFile.h"

#include <gtest/gtest.h>

#include <unicode/unistr.h>

#include <sstream>

namespace fs = std::filesystem;

namespace {

// The languages every string-table test loops over.
const char* const kLanguages[] = {"en", "de", "ru"};

fs::path languageFolder(const std::string& language) {
    return vimo::test::sourceDir() / "resources/shared" / (language + ".lproj");
}

// The keys of a .strings file and of a .stringsdict file of one table.
std::map<std::string, std::string> tableTexts(const std::string& language, const std::string& table) {
    // Read errors are reported, but the test goes on with whatever entries were read, and a
    // missing file contributes nothing.
    std::map<std::string, std::string> texts;
    fs::path strings = languageFolder(language) / (table + ".strings");
    if (fs::exists(strings)) {
        platform::StringsFile::Result result = platform::StringsFile::readFile(strings);
        EXPECT_EQ(result.error, std::nullopt) << strings;
        // Assigned before the plurals are merged, so a key found in both files ends up with the
        // plural marker.
        texts = result.entries;
    }
    fs::path plurals = languageFolder(language) / (table + ".stringsdict");
    if (fs::exists(plurals)) {
        std::optional<platform::Value> root = platform::PropertyList::readFile(plurals);
        EXPECT_TRUE(root && root->isDictionary()) << plurals;
        if (root && root->dictionary()) {
            // Only the keys matter here; each plural key gets a non-empty marker so that presence
            // checks pass.
            for (const auto& [key, entry] : *root->dictionary()) texts[key] = "(plural)";
        }
    }
    return texts;
}

// Every key that the widgets, their data and the configuration options look up.
TEST(StringTables, EveryLanguageHasEveryKey) {
    const std::vector<std::string> localizable = {
        "today", "tomorrow", "yesterday", "g", "serving_g", "ml", "volume_ml", "kcal", "cal", "kJ",
        "energy", "calories", "protein", "carbs", "nCarbsCircle", "fat", "water", "ofEnergy", "ofCalories",
        "ofGoal", "eatenLowercased", "left", "over", "water.widgets14.label.left", "waterConsumed",
        "cupsConsumed", "nCarbsWidget", "carbsMany", "recent", "favorites", "favoriteFoodNote", "recentFoodsNote",
        "fasting.widget.title", "fasting.widget.label.feeding", "fasting.widget.label.now",
        "fasting.widget.label.elapsed", "fasting.widget.label.remaining", "fasting.widget.label.extraTime",
        "fasting.widget.label.ended", "fasting.widget.label.suffixOF", "fasting.widget.label.startTrackFast",
        "fasting.widget.button.startAFast", "fasting.widget.button.endFast", "fasting.last.started.title",
        "fasting.widgets14.label.no.fasts", "fasting.widgets14.label.headline.sinceLastFast",
        "fasting.widgets14.label.sinceLastFast", "fasting.widgets14.label.previousFast",
        "fasting.widgets14.label.remaining", "fasting.widgets14.label.extraTime", "fasting.widgets14.label.fast",
        "fasting.widgets14.label.feedingWindow", " %@", "%@ %@", "%lld%@", "00:00:00", "hours count",
        "short hours count"};
    const std::vector<std::string> widgets = {"nutrients", "circle", "water", "fasting", "food"};
    const std::vector<std::string> measurement = {
        "unit.ml.short %d", "unit.ml %d",          "unit.oz.short %d", "unit.oz.short %g",
        "unit.oz %d",       "unit.oz %g",          "unit.cup.short %d", "unit.cup.short %g",
        "unit.cup %d",      "unit.cup %g"};
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        std::map<std::string, std::string> texts = tableTexts(language, "Localizable");
        std::vector<std::string> keys = localizable;
        // Each widget kind adds a title key and a description key, ten keys for the five kinds.
        for (const std::string& widget : widgets) {
            keys.push_back("fasting.widgets14.title." + widget);
            keys.push_back("fasting.widgets14.description." + widget);
        }
        for (const std::string& key : keys) {
            // operator[] inserts an empty text for a missing key, so a missing key and an empty
            // text both fail.
            EXPECT_FALSE(texts[key].empty()) << key;
        }
        std::map<std::string, std::string> units = tableTexts(language, "Measurement");
        for (const std::string& key : measurement) EXPECT_FALSE(units[key].empty()) << key;
        std::map<std::string, std::string> plurals = tableTexts(language, "StringPlurals");
        // The two hour counts must also exist in the plural table, besides appearing in the
        // Localizable list.
        EXPECT_FALSE(plurals["hours count"].empty());
        EXPECT_FALSE(plurals["short hours count"].empty());
    }
}

std::string folded(const std::string& text) {
    std::string out;
    // Full Unicode case folding lets Cyrillic and German texts compare regardless of case.
    icu::UnicodeString::fromUTF8(text).foldCase().toUTF8String(out);
    return out;
}

bool hasWord(const std::string& text, const std::string& word) {
    // Splitting on whitespace after folding means only a whole word matches, and punctuation
    // attached to a word prevents a match.
    std::istringstream words(folded(text));
    std::string each;
    while (words >> each)
        if (each == folded(word)) return true;
    return false;
}

// Where the widgets name one thing in several places, a reader meets one
// word for it in every language.
TEST(StringTables, OneWordForOneConcept) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        std::map<std::string, std::string> texts = tableTexts(language, "Localizable");

        // What is still to go of a goal: food, water, the time of a fast. The
        // circles and the lines beside them say it after an amount or a timer
        // in one word; the water and fasting widgets, with more room, say it
        // with the same word, or with a longer one where the circles' word
        // is the shorter one that fits them.
        const std::string tight = texts["left"];
        // The fasting widget's remaining label must contain, as a whole word, the circle's
        // one-word text for what is left.
        EXPECT_TRUE(hasWord(texts["fasting.widgets14.label.remaining"], tight))
            << texts["fasting.widgets14.label.remaining"] << " is not " << tight;
        const std::string roomy = texts["water.widgets14.label.left"];
        EXPECT_TRUE(hasWord(texts["fasting.widget.label.remaining"], roomy))
            << texts["fasting.widget.label.remaining"] << " lacks " << roomy;
        // When the two words differ, the circle's word must be shorter in UTF-16 units, for
        // instance 4 units against 9.
        if (folded(roomy) != folded(tight)) {
            EXPECT_LT(icu::UnicodeString::fromUTF8(tight).length(), icu::UnicodeString::fromUTF8(roomy).length())
                << tight << " / " << roomy;
        }

        // The fast: the same name in its circle, its widget and the gallery,
        // and the same word (inflected) in every text about it.
        const std::string fasting = folded(texts["fasting.widget.title"]);
        EXPECT_EQ(folded(texts["fasting.widgets14.title.fasting"]), fasting);
        std::string stem;
        // The stem is the first four UTF-16 units of the folded title, so inflected forms that
        // share those units pass. A title shorter than four units yields the whole title.
        icu::UnicodeString::fromUTF8(fasting).tempSubString(0, 4).toUTF8String(stem);
        for (const char* key :
             {"fasting.widget.label.startTrackFast", "fasting.widget.button.startAFast",
              "fasting.widgets14.label.no.fasts", "fasting.widgets14.label.headline.sinceLastFast",
              "fasting.widgets14.label.sinceLastFast", "fasting.widgets14.label.previousFast",
              "fasting.widgets14.label.fast", "fasting.widgets14.description.fasting",
              "fasting.widgets14.description.circle"})
            EXPECT_NE(folded(texts[key]).find(stem), std::string::npos) << key << ": " << texts[key];
    }
}

// Both hour texts are formatted from both tables in each language. The Russian cases need three
// plural forms: 1 and 21 share one form, 2 and 24 another, and 14 and 16 a third.
TEST(StringTables, HoursCountAgreesWithTheNumber) {
    // The group and bundle objects are created first and stay alive through every lookup below.
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle;
    struct Case {
        const char* language;
        int64_t hours;
        const char* expected;
        const char* shortExpected;
    };
    const Case cases[] = {
        {"en", 1, "1 hour", "1h"},          {"en", 16, "16 hours", "16h"},
        {"de", 1, "1 Stunde", "1 Std."},    {"de", 18, "18 Stunden", "18 Std."},
        {"ru", 1, "1 час", "1 ч"},          {"ru", 21, "21 час", "21 ч"},
        {"ru", 2, "2 часа", "2 ч"},         {"ru", 14, "14 часов", "14 ч"},
        {"ru", 16, "16 часов", "16 ч"},     {"ru", 24, "24 часа", "24 ч"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.hours));
        // Both tables must yield texts that format to the same expected strings.
        for (const char* table : {"StringPlurals", "Localizable"}) {
            SCOPED_TRACE(table);
            std::string hours = vimo::localizedString("hours count", table, c.language);
            std::string shortHours = vimo::localizedString("short hours count", table, c.language);
            EXPECT_EQ(platform::localizedFormat(c.language, hours, {c.hours}), c.expected);
            EXPECT_EQ(platform::localizedFormat(c.language, shortHours, {c.hours}), c.shortExpected);
        }
    }
}

TEST(StringTables, PelloraInfoPlistNamesTheAppGroupAndTheModel) {
    std::optional<platform::Value> info =
        platform::PropertyList::readFile(vimo::test::sourceDir() / "resources/pellora/Info.plist");
    ASSERT_TRUE(info && info->isDictionary());
    const std::pair<const char*, const char*> expected[] = {
        {"CFBundleExecutable", "Pellora"},
        {"DataModelName", "VimoModel"},
        {"PersistentContainerName", "VimoModel"},
        {"AppGroupIdentifier", "group.com.vimo.widgets"},
        {"CloudContainerIdentifier", "iCloud.com.vimo.app"},
        {"VimoURLScheme", "vimo"},
    };
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        // ASSERT_NE stops at a missing key before find's result is dereferenced on the next line.
        ASSERT_NE(info->find(key), nullptr);
        EXPECT_EQ(*info->find(key), platform::Value(value));
    }
}

}  // namespace

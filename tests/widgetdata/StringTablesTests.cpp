#include "widgetdata/Localization.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringsFile.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const char* const kLanguages[] = {"en", "de", "ru"};

fs::path languageFolder(const std::string& language) {
    return vimo::test::sourceDir() / "resources/shared" / (language + ".lproj");
}

// The keys of a .strings file and of a .stringsdict file of one table.
std::map<std::string, std::string> tableTexts(const std::string& language, const std::string& table) {
    std::map<std::string, std::string> texts;
    fs::path strings = languageFolder(language) / (table + ".strings");
    if (fs::exists(strings)) {
        platform::StringsFile::Result result = platform::StringsFile::readFile(strings);
        EXPECT_EQ(result.error, std::nullopt) << strings;
        texts = result.entries;
    }
    fs::path plurals = languageFolder(language) / (table + ".stringsdict");
    if (fs::exists(plurals)) {
        std::optional<platform::Value> root = platform::PropertyList::readFile(plurals);
        EXPECT_TRUE(root && root->isDictionary()) << plurals;
        if (root && root->dictionary()) {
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
        for (const std::string& widget : widgets) {
            keys.push_back("fasting.widgets14.title." + widget);
            keys.push_back("fasting.widgets14.description." + widget);
        }
        for (const std::string& key : keys) {
            EXPECT_FALSE(texts[key].empty()) << key;
        }
        std::map<std::string, std::string> units = tableTexts(language, "Measurement");
        for (const std::string& key : measurement) EXPECT_FALSE(units[key].empty()) << key;
        std::map<std::string, std::string> plurals = tableTexts(language, "StringPlurals");
        EXPECT_FALSE(plurals["hours count"].empty());
        EXPECT_FALSE(plurals["short hours count"].empty());
    }
}

TEST(StringTables, HoursCountAgreesWithTheNumber) {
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
        ASSERT_NE(info->find(key), nullptr);
        EXPECT_EQ(*info->find(key), platform::Value(value));
    }
}

}  // namespace

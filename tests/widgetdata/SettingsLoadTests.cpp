/*
 * Tests how Settings loads the app-group settings file: which value types each key accepts, and
 * what happens when the file is missing, unreadable or oversized or there is no usable app group.
 * It also covers how the shared instance is cached and how raw disliked-food values are filtered.
 * Most tests write a file through the fixture, create Settings, and compare all fields against the
 * SettingsFields defaults plus per-case changes. Empty-settings notifications are counted around
 * each creation, which tells a loaded file apart from a fallback to defaults.
 */
#include "tests/widgetdata/SettingsFixture.h"

#include "tests/support/TempDir.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemLog.h"

#include <functional>

namespace vimo::test {
namespace {

using platform::Array;
using platform::Date;
using platform::Dictionary;
namespace fs = std::filesystem;

// Each case writes one dictionary, loads a fresh Settings and applies only its listed changes to
// the defaults. A value of the wrong type leaves that field at its default, and a readable file
// never posts the empty-settings notification.
TEST_F(SettingsFileTest, ReadsEachValueOnlyWithItsType) {
    struct Case {
        const char* name;
        Dictionary file;
        std::function<void(SettingsFields&)> expect;  // changes from the defaults
    };
    // Reals in integer fields are truncated toward zero, so 2.9 becomes 2 and -3.9 becomes -3, and
    // text is never parsed as a number. For dislikedFoods, unknown raw values are dropped, but a
    // text element or a non-array value discards the whole list and leaves the default {0}.
    const Case cases[] = {
        {"empty dictionary", {}, [](SettingsFields&) {}},
        {"only goalNetCarbs", {{"goalNetCarbs", 25.5}}, [](SettingsFields& f) { f.goalCarbs = 25.5; }},
        {"energyUnits real loses its fraction", {{"energyUnits", 2.9}}, [](SettingsFields& f) { f.energyUnit = 2; }},
        {"energyUnits as text", {{"energyUnits", "2"}}, [](SettingsFields&) {}},
        {"energyUnits outside the cases", {{"energyUnits", 7}}, [](SettingsFields& f) { f.energyUnit = 7; }},
        {"negative real into an integer", {{"age", -3.9}}, [](SettingsFields& f) { f.age = -3; }},
        {"Booleans are numbers", {{"gender", true}, {"goalWater", false}},
         [](SettingsFields& f) {
             // true and false arrive as the numbers 1 and 0, so gender becomes 1 and goalWater 0.
             f.gender = 1;
             f.goalWater = 0;
         }},
        {"integer into a real field", {{"goalCalories", 1800}}, [](SettingsFields& f) { f.goalCalories = 1800; }},
        {"unknown keys are ignored", {{"theme", "dark"}, {"goalFat", 150.0}}, [](SettingsFields& f) { f.goalFat = 150; }},
        {"dislikedFoods drops unknown raw values", {{"dislikedFoods", Array{1, 7, -1, 3, 3}}},
         [](SettingsFields& f) { f.dislikedFoods = {1, 3, 3}; }},
        {"dislikedFoods empty", {{"dislikedFoods", Array{}}}, [](SettingsFields& f) { f.dislikedFoods = {}; }},
        {"dislikedFoods with a text element", {{"dislikedFoods", Array{1, "fish"}}}, [](SettingsFields&) {}},
        {"dislikedFoods not an array", {{"dislikedFoods", 2}}, [](SettingsFields&) {}},
        {"every key",
         {{"energyUnits", 2}, {"weightUnits", 0}, {"age", 41}, {"weight", 82.5}, {"goalKg", 75.0},
          {"bodyFatPercentage", 23.5}, {"gender", 1}, {"activity", 3}, {"goal", 1}, {"goalCalories", 1900.0},
          {"goalFat", 140.0}, {"goalProtein", 95.5}, {"goalNetCarbs", 20.0}, {"goalWater", 2500.0},
          {"weightInDate", Date(700000000)}, {"waterUnits", 1}, {"tall", 180}, {"tallUnits", 1},
          {"waterIntakeLevel", 2}, {"sleepType", 1}, {"name", "Anna"}, {"dislikedFoods", Array{2, 4}}},
         [](SettingsFields& f) {
             // Assigning a whole designated initializer replaces every default, so any key the
             // loader failed to read would show up as a mismatch.
             f = {.energyUnit = 2, .weightUnit = 0, .age = 41, .weight = 82.5, .weightGoalKg = 75,
                  .bodyFatPercentage = 23.5, .gender = 1, .activityLevel = 3, .weightGoal = 1, .goalCalories = 1900,
                  .goalFat = 140, .goalProtein = 95.5, .goalCarbs = 20, .goalWater = 2500,
                  .weightInDate = 700000000, .waterUnit = 1, .tall = 180, .tallUnit = 1, .waterIntakeLevel = 2,
                  .sleepType = 1, .name = "Anna", .dislikedFoods = {2, 4}};
         }},
        {"every key of the wrong type",
         {{"energyUnits", "2"}, {"weightUnits", Array{0}}, {"age", Date(0)}, {"weight", "82.5"}, {"goalKg", Dictionary{}},
          {"bodyFatPercentage", "23"}, {"gender", "1"}, {"activity", platform::Data{3}}, {"goal", "1"},
          {"goalCalories", "1900"}, {"goalFat", Array{140}}, {"goalProtein", "95"}, {"goalNetCarbs", "20"},
          {"goalWater", Date(1)}, {"weightInDate", "2024-03-01"}, {"waterUnits", "1"}, {"tall", "180"},
          {"tallUnits", "1"}, {"waterIntakeLevel", "2"}, {"sleepType", "1"}, {"name", 5},
          {"dislikedFoods", "2,4"}},
         [](SettingsFields&) {}},
    };
    // Each iteration writes the file anew, replacing the previous case's content.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.file);
        // Created after the write and before init, so it counts only posts made while loading.
        EmptySettingsNotifications notifications;
        std::shared_ptr<Settings> settings = Settings::init();
        SettingsFields expected;
        // expected starts from the defaults, and the case changes only what its file should alter.
        c.expect(expected);
        expectFields(*settings, expected);
        EXPECT_EQ(notifications.count(), 0);
    }
}

// For every kind of unreadable file, both the init factory and direct construction post the
// notification once each, with no object attached, and both end with all defaults.
TEST_F(SettingsFileTest, UnreadableFileKeepsDefaultsAndNotifiesOncePerObject) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"no file", [](const fs::path&) {}},
        {"no property list", [](const fs::path& file) { writeFile(file, "goalNetCarbs = 25"); }},
        {"empty file", [](const fs::path& file) { writeFile(file, ""); }},
        {"root is an array",
         [](const fs::path& file) { platform::PropertyList::writeFile(file, platform::Value(Array{Dictionary{{"goalNetCarbs", 25}}})); }},
        {"a folder", [](const fs::path& file) { fs::create_directories(file); }},
        {"a malformed number",
         [](const fs::path& file) {
             // The comma makes the real unparsable, and the expected defaults show that this
             // rejects the whole file.
             writeFile(file, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                             "<key>goalCalories</key><real>1,5e3</real></dict></plist>");
         }},
        {"a malformed date",
         [](const fs::path& file) {
             // goalFat is valid here, yet the expected defaults show that one bad element discards
             // the whole file rather than only that key.
             writeFile(file, "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                             "<key>goalFat</key><real>80</real><key>weightInDate</key><date>garbage</date></dict></plist>");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all also clears the folder that one case makes, so every case starts with no file
        // at all.
        fs::remove_all(settingsFile());
        c.make(settingsFile());
        EmptySettingsNotifications notifications;
        std::shared_ptr<Settings> first = Settings::init();
        EXPECT_EQ(notifications.count(), 1);
        // Direct construction posts on its own, taking the count from 1 to 2.
        Settings second;
        EXPECT_EQ(notifications.count(), 2);
        EXPECT_FALSE(notifications.anyWithObject());
        expectFields(*first, {});
        expectFields(second, {});
    }
}

// Far larger than any settings file: read as none, with one log line, however valid it is.
TEST_F(SettingsFileTest, OversizedFileKeepsDefaultsNotifiesAndLogsOnce) {
    // 9 << 20 is 9437184 characters in the name alone, above the 8388608-byte limit (8 << 20)
    // named in the log line, so even the valid goalFat of 80 is not applied.
    writeSettings({{"goalFat", 80.0}, {"name", std::string(9 << 20, 'x')}});
    EmptySettingsNotifications notifications;
    // The capture starts before init so the size message lands among its lines, and exactly one
    // line is expected.
    platform::ScopedLogCapture log;
    std::shared_ptr<Settings> settings = Settings::init();
    EXPECT_EQ(notifications.count(), 1);
    expectFields(*settings, {});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Settings.plist is larger than 8388608 bytes"), std::string::npos) << log.lines()[0];
}

// Three bundle setups have no usable group: no identifier, an identifier of the wrong type, and
// one with no container. In each, loading ignores the usual group's file and posts nothing, and
// saving writes nowhere under the group root.
TEST_F(SettingsFileTest, WithoutAppGroupNothingIsReadPostedOrWritten) {
    struct Case {
        const char* name;
        InfoPlist info;
    };
    const Case cases[] = {
        {"no AppGroupIdentifier", {.appGroupIdentifier = std::nullopt, .extra = {}}},
        {"AppGroupIdentifier not a text", {.appGroupIdentifier = std::nullopt, .extra = {{"AppGroupIdentifier", 5}}}},
        {"no container for the identifier", {.appGroupIdentifier = "..", .extra = {}}},
    };
    // The usual group's file, which none of these bundles may reach.
    writeSettings({{"goalNetCarbs", 25}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's bundle lives only for its iteration.
        TestBundle bundle(c.info);
        EmptySettingsNotifications notifications;
        std::shared_ptr<Settings> settings = Settings::init();
        // The defaults hold despite goalNetCarbs 25 in the file, because the file is never
        // reached.
        expectFields(*settings, {});
        EXPECT_EQ(notifications.count(), 0);

        settings->setGoalCarbs(40);
        settings->save();
        // The file still holds only the 25 written before the loop, so the save with 40 did not
        // reach it.
        EXPECT_EQ(readSettings(), (Dictionary{{"goalNetCarbs", 25}}));
        std::vector<fs::path> files;
        // Walking the whole group root for non-directory entries checks that the settings file is
        // the only file there.
        for (const auto& entry : fs::recursive_directory_iterator(groups_.root())) {
            if (!entry.is_directory()) files.push_back(entry.path());
        }
        EXPECT_EQ(files, std::vector<fs::path>{settingsFile()});
    }
}

// sharedSettings returns the same object on later calls and keeps the 20 it read first, while init
// reads the file anew and sees 40.
TEST_F(SettingsFileTest, SharedSettingsIsMadeOnceAndNeverReloaded) {
    writeSettings({{"goalNetCarbs", 20.0}});
    std::shared_ptr<Settings> shared = Settings::sharedSettings();
    ASSERT_NE(shared, nullptr);
    writeSettings({{"goalNetCarbs", 40.0}});
    EXPECT_EQ(Settings::sharedSettings(), shared);
    EXPECT_EQ(Settings::sharedSettings()->goalCarbs(), 20);
    EXPECT_EQ(Settings::init()->goalCarbs(), 40);
}

// Setting raw numbers keeps only those that map to known food types, in their given order and with
// duplicates. Reading them back yields integer numbers.
TEST(Settings, DislikedFoodTypesRawKeepsKnownValuesInOrder) {
    struct Case {
        const char* name;
        std::vector<platform::Number> raw;
        std::vector<int64_t> expected;
    };
    const Case cases[] = {
        {"unknown and negative dropped, duplicates kept", {1, 7, -1, 3, 3}, {1, 3, 3}},
        {"empty stays empty", {}, {}},
        {"reals truncate, Booleans count", {5.9, true, 0, 6.0}, {5, 1, 0}},
        {"nothing known", {6, -1, INT64_MIN}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        // 5.9 truncates to 5 and true counts as 1. The last case shows 6 is not a known type, so
        // 6.0 is dropped.
        settings.setDislikedFoodTypesObjCRaw(c.raw);
        std::vector<int64_t> raw;
        for (const platform::Number& number : settings.dislikedFoodTypesObjCRaw()) {
            // Values come back as integers even when a real or a Boolean went in.
            EXPECT_TRUE(number.isInteger());
            raw.push_back(number.integerValue());
        }
        EXPECT_EQ(raw, c.expected);
    }
}

}  // namespace
}  // namespace vimo::test

/*
 * Tests how Settings writes the app-group settings file: the bundled default file, seeding a
 * missing file from the bundle, keeping unknown keys, and when weightInDate is written. It also
 * covers reset followed by save and leaving unreadable or unseedable files alone. Saved files are
 * read back through the fixture and compared as whole dictionaries, while expectValueKinds checks
 * that each known key holds an integer, a real, a string or an array of integers. One test
 * captures standard output to check the message printed when seeding fails.
 */
#include "tests/widgetdata/SettingsFixture.h"

#include "tests/support/TempDir.h"

#include "platform/foundation/PropertyList.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace vimo::test {
namespace {

using platform::Array;
using platform::Date;
using platform::Dictionary;
using platform::Value;
namespace fs = std::filesystem;

// Binary mode returns the bytes unchanged, so a test can compare the file exactly with what it
// wrote.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The host app reads integers and reals apart, so the kinds are part of the format.
void expectValueKinds(const Dictionary& file) {
    const Value root(file);
    // ASSERT_NE returns from the whole helper at the first missing key, skipping every check after
    // it.
    for (const char* key : {"energyUnits", "weightUnits", "age", "gender", "activity", "goal", "waterUnits", "tall",
                            "tallUnits", "waterIntakeLevel", "sleepType"}) {
        SCOPED_TRACE(key);
        const Value* value = root.find(key);
        ASSERT_NE(value, nullptr);
        // The number must be present and stored as an integer; a real is rejected here.
        EXPECT_TRUE(value->number() && value->number()->isInteger());
    }
    for (const char* key : {"weight", "goalKg", "bodyFatPercentage", "goalCalories", "goalFat", "goalProtein",
                            "goalNetCarbs", "goalWater"}) {
        SCOPED_TRACE(key);
        const Value* value = root.find(key);
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(value->number() && value->number()->isReal());
    }
    const Value* name = root.find("name");
    EXPECT_TRUE(name && name->isString());
    const Value* dislikedFoods = root.find("dislikedFoods");
    ASSERT_TRUE(dislikedFoods && dislikedFoods->isArray());
    // Every element must be an integer, and an empty array passes.
    for (const Value& element : *dislikedFoods->array()) {
        EXPECT_TRUE(element.number() && element.number()->isInteger());
    }
}

// The bundled file must hold exactly 21 keys, all of the kinds checked above, and no weightInDate.
// Loading a copy of it must give all defaults and post no notification.
TEST_F(SettingsFileTest, BundledDefaultFileHoldsTheDefaults) {
    std::optional<Value> bundled = platform::PropertyList::readFile(bundle_.path() / "Settings.plist");
    ASSERT_TRUE(bundled && bundled->dictionary());
    expectValueKinds(*bundled->dictionary());
    // SettingsFields has 22 fields, and weightInDate is the one left out, which gives 21.
    EXPECT_EQ(bundled->dictionary()->size(), 21u);
    EXPECT_EQ(bundled->find("weightInDate"), nullptr);

    fs::copy_file(bundle_.path() / "Settings.plist", settingsFile());
    EmptySettingsNotifications notifications;
    expectFields(*Settings::init(), {});
    EXPECT_EQ(notifications.count(), 0);
}

// With no group file, save first copies in the custom Settings.plist from the extra resource
// folder, keeping seededFrom. It then writes every known key, so the text goalFat "old" becomes
// the real 212.
TEST_F(SettingsFileTest, SaveSeedsAMissingFileFromTheBundleAndWritesEveryValue) {
    TempDir resources;
    ASSERT_TRUE(platform::PropertyList::writeFile(resources / "Settings.plist",
                                                  Value(Dictionary{{"seededFrom", "bundle"}, {"goalFat", "old"}})));
    std::vector<fs::path> folders = programResourceFolders();
    folders.push_back(resources.path());
    TestBundle bundle({}, folders);

    std::shared_ptr<Settings> settings = Settings::init();
    // 7 lies outside the enumeration's cases and is still written as 7.
    settings->setEnergyUnit(static_cast<EnergyUnit>(7));
    settings->setAge(40);
    settings->setGoalWater(1500.5);
    settings->setTall(180);
    settings->setName("Anna");
    settings->setWeightInDate(Date(700000000));
    // Duplicates survive: fish, fish, egg are saved as 2, 2, 5.
    settings->setDislikedFoodTypes({DislikedFoodType::fish, DislikedFoodType::fish, DislikedFoodType::egg});
    settings->save();

    // The seeded key stays beside the 22 known keys, and weightInDate appears because it was set
    // in memory.
    const Dictionary expected{
        {"seededFrom", "bundle"}, {"energyUnits", 7}, {"weightUnits", 1}, {"age", 40}, {"weight", 0.0},
        {"goalKg", 0.0}, {"bodyFatPercentage", 0.0}, {"gender", 2}, {"activity", 0}, {"goal", 0},
        {"goalCalories", 2475.0}, {"goalFat", 212.0}, {"goalProtein", 111.0}, {"goalNetCarbs", 31.0},
        {"goalWater", 1500.5}, {"weightInDate", Date(700000000)}, {"waterUnits", 0}, {"tall", 180},
        {"tallUnits", 0}, {"waterIntakeLevel", 0}, {"sleepType", 0}, {"name", "Anna"},
        {"dislikedFoods", Array{2, 2, 5}}};
    const Dictionary saved = readSettings();
    EXPECT_EQ(saved, expected);
    expectValueKinds(saved);
}

// Keys the loader does not know pass through load and save unchanged, including a number that only
// an unsigned integer can hold.
TEST_F(SettingsFileTest, SaveKeepsKeysItDoesNotKnow) {
    const Dictionary unknown{{"theme", "dark"},
                             {"favoriteIds", Array{3, 4}},
                             {"lastSync", Date(5)},
                             {"accountId", platform::Number::unsignedInteger(18446744073709551557u)}};
    Dictionary file = unknown;
    file["goalFat"] = 150.0;
    writeSettings(file);
    Settings::init()->save();
    const Dictionary saved = readSettings();
    for (const auto& [key, value] : unknown) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(saved.contains(key));
        EXPECT_EQ(saved.at(key), value);
    }
    // The decimal text confirms that the unsigned value was kept exactly.
    EXPECT_EQ(saved.at("accountId").number()->stringValue(), "18446744073709551557");
    EXPECT_EQ(saved.at("goalFat"), Value(150.0));
    // 21 known keys are added; weightInDate is not among them because the file had none.
    EXPECT_EQ(saved.size(), unknown.size() + 21);
}

// weightInDate is written only when the in-memory value is set. A date of the wrong type in the
// file is dropped on load and so is not written back.
TEST_F(SettingsFileTest, SaveWritesWeightInDateOnlyWhenSet) {
    struct Case {
        const char* name;
        Dictionary file;
        std::function<void(Settings&)> change;
        std::optional<Value> expected;
    };
    const Case cases[] = {
        {"cleared in memory", {{"weightInDate", Date(100)}},
         [](Settings& s) { s.setWeightInDate(std::nullopt); }, std::nullopt},
        {"of the wrong type in the file", {{"weightInDate", "yesterday"}}, [](Settings&) {}, std::nullopt},
        {"kept from the file", {{"weightInDate", Date(100)}}, [](Settings&) {}, Value(Date(100))},
        {"set in memory", {}, [](Settings& s) { s.setWeightInDate(Date(-3600)); }, Value(Date(-3600))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSettings(c.file);
        std::shared_ptr<Settings> settings = Settings::init();
        c.change(*settings);
        settings->save();
        const Dictionary saved = readSettings();
        auto found = saved.find("weightInDate");
        // A key absent from the saved file maps to nullopt, so one comparison checks both presence
        // and value.
        EXPECT_EQ(found == saved.end() ? std::nullopt : std::optional<Value>(found->second), c.expected);
    }
}

// resetSettings keeps the four unit fields and sets the four nutrient goals to 0. Everything else
// returns to its default, including goalWater 2000, and weightInDate is left out of the saved
// file.
TEST_F(SettingsFileTest, ResetThenSaveClearsGoalsAndKeepsUnits) {
    writeSettings({{"energyUnits", 2}, {"weightUnits", 0}, {"waterUnits", 1}, {"tallUnits", 1}, {"age", 41},
                   {"weight", 82.5}, {"goalKg", 75.0}, {"bodyFatPercentage", 23.5}, {"gender", 1}, {"activity", 3},
                   {"goal", 1}, {"goalCalories", 1900.0}, {"goalFat", 140.0}, {"goalProtein", 95.5},
                   {"goalNetCarbs", 20.0}, {"goalWater", 2500.0}, {"weightInDate", Date(7)}, {"tall", 180},
                   {"waterIntakeLevel", 2}, {"sleepType", 1}, {"name", "Anna"}, {"dislikedFoods", Array{2, 4}}});
    std::shared_ptr<Settings> settings = Settings::init();
    settings->resetSettings();
    expectFields(*settings, {.energyUnit = 2, .weightUnit = 0, .goalCalories = 0, .goalFat = 0, .goalProtein = 0,
                             .goalCarbs = 0, .waterUnit = 1, .tallUnit = 1});
    settings->save();
    const Dictionary expected{
        {"energyUnits", 2}, {"weightUnits", 0}, {"age", 0}, {"weight", 0.0}, {"goalKg", 0.0},
        {"bodyFatPercentage", 0.0}, {"gender", 2}, {"activity", 0}, {"goal", 0}, {"goalCalories", 0.0},
        {"goalFat", 0.0}, {"goalProtein", 0.0}, {"goalNetCarbs", 0.0}, {"goalWater", 2000.0}, {"waterUnits", 1},
        {"tall", 0}, {"tallUnits", 1}, {"waterIntakeLevel", 0}, {"sleepType", 0}, {"name", ""},
        {"dislikedFoods", Array{0}}};
    // Comparing the whole dictionary also checks that weightInDate is absent.
    EXPECT_EQ(readSettings(), expected);
}

// A file that exists but cannot be read as a dictionary is neither overwritten nor seeded, so its
// bytes stay as written.
TEST_F(SettingsFileTest, SaveLeavesAnUnreadableFileAsItIs) {
    struct Case {
        const char* name;
        std::string contents;
    };
    const Case cases[] = {
        {"no property list", "goalNetCarbs = 25"},
        {"root is an array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>1</integer></array></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(settingsFile(), c.contents);
        Settings::init()->save();
        EXPECT_EQ(readText(settingsFile()), c.contents);
    }
}

// With only resources/model as the resource folder, there is no bundled default to seed from and
// no group file, so save creates nothing.
TEST_F(SettingsFileTest, SaveWithoutFileOrBundledDefaultWritesNothing) {
    TestBundle bundle({}, {sourceDir() / "resources/model"});
    Settings::init()->save();
    EXPECT_FALSE(fs::exists(settingsFile()));
}

// A dangling symlink at the settings path reads as no file, but it makes the seeding copy fail.
// save then prints one line of error text and leaves the link in place without creating its
// target.
TEST_F(SettingsFileTest, SaveReportsAFailedSeedCopyOnStandardOutput) {
    // A dangling link is no file to read, yet it blocks the copy.
    fs::create_symlink(groups_.root() / "nowhere.plist", settingsFile());
    std::shared_ptr<Settings> settings = Settings::init();
    // Capture starts after init, so only the output of save is checked.
    testing::internal::CaptureStdout();
    settings->save();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(output.starts_with("Error: Error Domain=NSCocoaErrorDomain Code=516 \"")) << output;
    EXPECT_TRUE(output.ends_with("\"\n")) << output;
    // Exactly one newline, so the whole message is a single line.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_TRUE(fs::is_symlink(settingsFile()));
    EXPECT_FALSE(fs::exists(groups_.root() / "nowhere.plist"));
}

}  // namespace
}  // namespace vimo::test

/*
 * Checks SharedPreference, which reads and writes typed settings in the user defaults file of the
 * app group that TestAppGroups provides, named by TestBundle's info. Reads convert the stored
 * object to each getter's type, and missing keys give defaults. An existing instance sees later
 * writes by another writer, and without an app group nothing is read or written.
 */
#include "store/SharedPreference.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Date;
using platform::Dictionary;
using platform::Value;
using vimo::SharedPreference;

namespace {

// Holds the test app group and bundle as members, so they last for each whole test and every
// SharedPreference made in it uses them.
class SharedPreferenceTest : public ::testing::Test {
protected:
    vimo::test::TestAppGroups groups_;
    vimo::test::TestBundle bundle_;
};

TEST_F(SharedPreferenceTest, ReadsEachKeyWithItsTypedConversion) {
    struct Case {
        const char* name;
        const char* key;
        Value stored;
        std::function<Value(const SharedPreference&)> read;
        Value expected;
    };
    // flag and real turn a pointer to a bool or float getter into a reader that returns a Value,
    // so getters of the same type share one case shape.
    auto flag = [](bool (SharedPreference::*getter)() const) {
        return [getter](const SharedPreference& p) { return Value((p.*getter)()); };
    };
    auto real = [](float (SharedPreference::*getter)() const) {
        return [getter](const SharedPreference& p) { return Value((p.*getter)()); };
    };
    auto energyUnit = [](const SharedPreference& p) { return Value(static_cast<int64_t>(p.energyUnit())); };
    auto serving = [](const SharedPreference& p) { return Value(p.lastWaterServing()); };
    auto language = [](const SharedPreference& p) {
        auto code = p.languageCode();
        return code ? Value(*code) : Value();
    };
    // Flags read true from a true bool, a nonzero number or the text YES. The energy unit
    // truncates a real (2.9 to 2) and keeps values out of range, and reals parse from text. The
    // language code reads a number as its digits. It is refused for the texts below that are
    // empty, hold a space, a slash or .lproj, or pass 35 characters; "zh-Hant-TW-x-" is 13, so 22
    // more pass and 23 fail.
    const Case cases[] = {
        {"water widget on", "kVimoWaterWidget", true, flag(&SharedPreference::isWaterWidgetEnabled), true},
        {"fasting widget by number", "kVimoFastingWidget", 1, flag(&SharedPreference::isFastingWidgetEnabled), true},
        {"breakdown by text", "kVimoBreakdownByMeals", "YES", flag(&SharedPreference::breakdownByMeals), true},
        {"calculator by zero", "calculatorfinish", 0, flag(&SharedPreference::isCalculatorFinished), false},
        {"net carbs", "kCountNetCarbsMode", true, flag(&SharedPreference::isNetCarbsMode), true},
        {"activities off", "activity_goals_is_off", true, flag(&SharedPreference::isActivitiesToGoalsIsOff), true},
        {"carbs priority", "is_carbs_priority", true, flag(&SharedPreference::isCarbsPriority), true},
        {"energy unit", "kVimoEnergyUnits", 2, energyUnit, int64_t{2}},
        {"energy unit from real", "kVimoEnergyUnits", 2.9, energyUnit, int64_t{2}},
        {"energy unit out of range kept", "kVimoEnergyUnits", 7, energyUnit, int64_t{7}},
        {"energy unit from text", "kVimoEnergyUnits", "1", energyUnit, int64_t{1}},
        {"last water serving", "last_water_serving", 2, serving, int64_t{2}},
        {"water percent", "kVimoWaterPercent", 0.25, real(&SharedPreference::waterPercent), 0.25f},
        {"calories goal from integer", "kCaloriesGoal", 1800, real(&SharedPreference::caloriesGoal), 1800.0f},
        {"carbs goal", "kCarbsGoal", 20.5, real(&SharedPreference::carbsGoal), 20.5f},
        {"protein goal from text", "kProteinGoal", "95.5", real(&SharedPreference::proteinGoal), 95.5f},
        {"fat goal", "kFatGoal", 150, real(&SharedPreference::fatGoal), 150.0f},
        {"calories left", "kCaloriesLeft", -120.5, real(&SharedPreference::caloriesLeft), -120.5f},
        {"carbs left", "kCarbsLeft", 3, real(&SharedPreference::carbsLeft), 3.0f},
        {"protein left", "kProteinLeft", 40, real(&SharedPreference::proteinLeft), 40.0f},
        {"fat left", "kFatLeft", 12.25, real(&SharedPreference::fatLeft), 12.25f},
        {"language", "user_language_code", "de", language, "de"},
        // The user's language also when the bundle has no folder for it.
        {"language the bundle lacks", "user_language_code", "pl", language, "pl"},
        {"language with a region", "user_language_code", "pt_BR", language, "pt_BR"},
        {"language of a tag's full length", "user_language_code", "zh-Hant-TW-x-" + std::string(22, 'a'), language,
         "zh-Hant-TW-x-" + std::string(22, 'a')},
        {"language from number", "user_language_code", 5, language, "5"},
        {"language as a relative path", "user_language_code", "../en", language, Value()},
        {"language as an absolute path", "user_language_code", "/abs/ru", language, Value()},
        {"language as a folder name", "user_language_code", "en.lproj", language, Value()},
        {"language with a space", "user_language_code", "de ", language, Value()},
        {"language empty", "user_language_code", "", language, Value()},
        {"language longer than a tag", "user_language_code", "zh-Hant-TW-x-" + std::string(23, 'a'), language,
         Value()},
        {"language of 2 MB", "user_language_code", std::string(2 << 20, 'a'), language, Value()},
        {"language not a text", "user_language_code", Value(Dictionary{}), language, Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes a file with only its own key, then builds a new SharedPreference to
        // read it.
        groups_.writeUserDefaults({{c.key, c.stored}});
        SharedPreference preference;
        EXPECT_EQ(c.read(preference), c.expected);
    }
}

TEST_F(SharedPreferenceTest, MissingKeysGiveTheirDefaults) {
    // An unrelated key makes the file exist, so the defaults below come from missing keys rather
    // than from a missing file.
    groups_.writeUserDefaults({{"unrelated", 1}});
    SharedPreference preference;
    ASSERT_NE(preference.sharedDefaults(), nullptr);
    // Missing values read as false, 0, kilocalories, none or an empty dictionary, each by the
    // getter's type.
    EXPECT_FALSE(preference.isCalculatorFinished());
    EXPECT_FALSE(preference.isWaterWidgetEnabled());
    EXPECT_EQ(preference.energyUnit(), vimo::EnergyUnit::kilocalories);
    EXPECT_EQ(preference.lastWaterServing(), 0);
    EXPECT_EQ(preference.caloriesGoal(), 0.0f);
    EXPECT_EQ(preference.languageCode(), std::nullopt);
    EXPECT_EQ(preference.savedInfoDate(), std::nullopt);
    EXPECT_TRUE(preference.widgetTypes().empty());
}

TEST_F(SharedPreferenceTest, SavedInfoDateAndWidgetTypesComeBackAsStored) {
    Dictionary types{{"Widget14Water", 1}};
    groups_.writeUserDefaults({{"kVimoDay", Date(800000000.0)}, {"widget_types", types}});
    SharedPreference preference;
    EXPECT_EQ(preference.savedInfoDate(), Value(Date(800000000.0)));
    EXPECT_EQ(preference.widgetTypes(), types);

    // Whatever object the host app put there, unchanged; and only a dictionary counts as widget types.
    groups_.writeUserDefaults({{"kVimoDay", "yesterday"}, {"widget_types", platform::Array{1, 2}}});
    // The same instance reads the rewritten file, with no new SharedPreference needed.
    EXPECT_EQ(preference.savedInfoDate(), Value("yesterday"));
    EXPECT_TRUE(preference.widgetTypes().empty());
}

TEST_F(SharedPreferenceTest, SeesWhatTheHostAppWritesLater) {
    // Made before the file holds these keys; the test expects the later write to show without a
    // new instance or a synchronize call.
    SharedPreference preference;
    EXPECT_FALSE(preference.isCarbsPriority());
    groups_.writeUserDefaults({{"is_carbs_priority", true}, {"user_language_code", "ru"}});
    EXPECT_TRUE(preference.isCarbsPriority());
    EXPECT_EQ(preference.languageCode(), "ru");
}

TEST_F(SharedPreferenceTest, SettersWriteTheirKeyWithTheMatchingType) {
    struct Case {
        const char* key;
        std::function<void(SharedPreference&)> write;
        Value expected;
    };
    // Each setter stores its value with its type: flags as bools, the energy unit as an integer
    // (kilojoules as 2), reals as floats, and the date and dictionary as they are.
    const Case cases[] = {
        {"kVimoWaterWidget", [](auto& p) { p.setIsWaterWidgetEnabled(true); }, true},
        {"kVimoFastingWidget", [](auto& p) { p.setIsFastingWidgetEnabled(true); }, true},
        {"kVimoDay", [](auto& p) { p.setSavedInfoDate(Date(123.0)); }, Date(123.0)},
        {"kVimoEnergyUnits", [](auto& p) { p.setEnergyUnit(vimo::EnergyUnit::kilojoules); }, int64_t{2}},
        {"kVimoWaterPercent", [](auto& p) { p.setWaterPercent(0.5f); }, 0.5f},
        {"kVimoBreakdownByMeals", [](auto& p) { p.setBreakdownByMeals(true); }, true},
        {"calculatorfinish", [](auto& p) { p.setIsCalculatorFinished(true); }, true},
        {"kCountNetCarbsMode", [](auto& p) { p.setIsNetCarbsMode(true); }, true},
        {"activity_goals_is_off", [](auto& p) { p.setIsActivitiesToGoalsIsOff(true); }, true},
        {"last_water_serving", [](auto& p) { p.setLastWaterServing(2); }, int64_t{2}},
        {"is_carbs_priority", [](auto& p) { p.setIsCarbsPriority(true); }, true},
        {"user_language_code", [](auto& p) { p.setLanguageCode("de"); }, "de"},
        {"kCaloriesGoal", [](auto& p) { p.setCaloriesGoal(2000.5f); }, 2000.5f},
        {"kCarbsGoal", [](auto& p) { p.setCarbsGoal(25.0f); }, 25.0f},
        {"kProteinGoal", [](auto& p) { p.setProteinGoal(100.0f); }, 100.0f},
        {"kFatGoal", [](auto& p) { p.setFatGoal(150.0f); }, 150.0f},
        {"kCaloriesLeft", [](auto& p) { p.setCaloriesLeft(-10.0f); }, -10.0f},
        {"kCarbsLeft", [](auto& p) { p.setCarbsLeft(5.5f); }, 5.5f},
        {"kProteinLeft", [](auto& p) { p.setProteinLeft(1.0f); }, 1.0f},
        {"kFatLeft", [](auto& p) { p.setFatLeft(2.0f); }, 2.0f},
        {"widget_types", [](auto& p) { p.setWidgetTypes({{"a", 1}}); }, Dictionary{{"a", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SharedPreference preference;
        c.write(preference);
        // The file is read right after the setter, with no synchronize call, so each setter is
        // expected to write through at once.
        std::optional<Value> file = platform::PropertyList::readFile(groups_.userDefaultsFile());
        ASSERT_TRUE(file && file->find(c.key));
        EXPECT_EQ(*file->find(c.key), c.expected);
    }
}

TEST(SharedPreferenceWithoutAppGroup, ReadsDefaultsAndWritesNothing) {
    vimo::test::TestAppGroups groups;
    vimo::test::InfoPlist info;
    // Removing the app group identifier from the bundle's info leaves SharedPreference with no
    // defaults to read from.
    info.appGroupIdentifier.reset();
    vimo::test::TestBundle bundle(info);
    // The file holds a true flag that this preference must not see.
    groups.writeUserDefaults({{"calculatorfinish", true}});

    SharedPreference preference;
    EXPECT_EQ(preference.sharedDefaults(), nullptr);
    EXPECT_FALSE(preference.isCalculatorFinished());
    EXPECT_TRUE(preference.widgetTypes().empty());
    // Even after synchronize, the set value is neither read back nor written to the group's file.
    preference.setIsCarbsPriority(true);
    preference.synchronize();
    EXPECT_FALSE(preference.isCarbsPriority());
    EXPECT_EQ(platform::PropertyList::readFile(groups.userDefaultsFile())->find("is_carbs_priority"), nullptr);
}

TEST(SharedPreferenceShared, IsOneInstance) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle;
    // Repeated calls give the same pointer, and it has defaults because this bundle names an app
    // group.
    EXPECT_EQ(SharedPreference::shared(), SharedPreference::shared());
    EXPECT_NE(SharedPreference::shared()->sharedDefaults(), nullptr);
}

}  // namespace

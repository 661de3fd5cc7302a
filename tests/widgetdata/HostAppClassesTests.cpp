/*
 * Tests the registration that exposes Settings, FormattingHelper, FractionFormatter and
 * WidgetManager to ClassRegistry by class name. The tests cover creating objects, the NSObject
 * kind, getters and setters sent by selector, saving and resetting through a settings file, class
 * messages for shared objects, and refusal of unknown selectors or wrong argument types. SetUp
 * registers the classes before each test, and the SettingsFileTest base supplies writeSettings and
 * readSettings for the file the Settings object reads and saves.
 */
#include "widgetdata/HostAppClasses.h"

#include "widgetdata/FormattingHelper.h"
#include "widgetdata/FractionFormatter.h"
#include "widgetdata/Settings.h"
#include "widgetdata/WidgetManager.h"

#include "tests/widgetdata/SettingsFixture.h"

#include "platform/foundation/Locale.h"
#include "platform/foundation/PropertyList.h"
#include "platform/intentkit/ClassRegistry.h"

namespace vimo::test {
namespace {

using platform::Array;
using platform::ClassRegistry;
using platform::MessageValue;
using platform::Number;
using platform::Value;

// The value a message answered, or null when it answered an object or nothing.
Value valueOf(const std::optional<MessageValue>& answer) {
    // With no answer, and with an answer that is an object, valueOf returns a marker string
    // instead of a Value. That way a comparison against a Value fails with readable text.
    if (!answer) return Value("(not understood)");
    // get_if gives null when the answer holds an object pointer rather than a Value.
    const Value* value = std::get_if<Value>(&*answer);
    return value ? *value : Value("(an object)");
}

class HostAppClassesTest : public SettingsFileTest {
protected:
    // Registering before each test makes the classes known whatever the test order.
    void SetUp() override { registerHostAppClasses(); }
};

TEST_F(HostAppClassesTest, SettingsIsMadeByNameAndItsFieldsAnswerByName) {
    // File keys are spelled differently from the message names: goalNetCarbs answers to goalCarbs
    // and energyUnits to energyUnit. Keys left out of the file answer 2000.0 for goalWater, null
    // for weightInDate and [0] for the raw disliked types.
    writeSettings({{"goalNetCarbs", 25.5}, {"energyUnits", 2}, {"name", "Ada"}});
    EXPECT_TRUE(ClassRegistry::isKindOfClass("Settings", "NSObject"));
    auto settings = ClassRegistry::instantiate("Settings");
    ASSERT_TRUE(std::dynamic_pointer_cast<Settings>(settings));

    EXPECT_EQ(valueOf(ClassRegistry::sendMessage(settings, "goalCarbs")), Value(25.5));
    EXPECT_EQ(valueOf(ClassRegistry::sendMessage(settings, "energyUnit")), Value(2));
    EXPECT_EQ(valueOf(ClassRegistry::sendMessage(settings, "name")), Value("Ada"));
    EXPECT_EQ(valueOf(ClassRegistry::sendMessage(settings, "goalWater")), Value(2000.0));
    EXPECT_TRUE(valueOf(ClassRegistry::sendMessage(settings, "weightInDate")).isNull());
    EXPECT_EQ(valueOf(ClassRegistry::sendMessage(settings, "dislikedFoodTypesObjCRaw")), Value(Array{Value(0)}));
    // Reached only through its raw form; the stored-only fields are not exported.
    for (const char* hidden : {"dislikedFoodTypes", "observerContext", "lbsInStoneCount", "settingsFilePath"})
        EXPECT_FALSE(ClassRegistry::sendMessage(settings, hidden)) << hidden;
}

TEST_F(HostAppClassesTest, KeyNamesAnswerByNameAsTheFileSpellsThem) {
    auto settings = ClassRegistry::instantiate("Settings");
    const Settings& typed = dynamic_cast<const Settings&>(*settings);
    // Each message must answer the same string as the typed getter of the same name.
    const std::pair<const char*, std::string> keys[] = {
        {"keyEnergyUnit", typed.keyEnergyUnit()},           {"keyWeightUnit", typed.keyWeightUnit()},
        {"keyAge", typed.keyAge()},                         {"keyWeight", typed.keyWeight()},
        {"keyWeightGoalKg", typed.keyWeightGoalKg()},       {"keyBodyFatPercentage", typed.keyBodyFatPercentage()},
        {"keyGender", typed.keyGender()},                   {"keyActivity", typed.keyActivity()},
        {"keyWeightGoal", typed.keyWeightGoal()},           {"keyGoalCalories", typed.keyGoalCalories()},
        {"keyGoalFat", typed.keyGoalFat()},                 {"keyGoalProtein", typed.keyGoalProtein()},
        {"keyGoalCarbs", typed.keyGoalCarbs()},             {"keyGoalWater", typed.keyGoalWater()},
        {"keyWeightInDate", typed.keyWeightInDate()},       {"keyWaterUnit", typed.keyWaterUnit()},
        {"keyTall", typed.keyTall()},                       {"keyTallUnit", typed.keyTallUnit()},
        {"keyWaterIntakeLevel", typed.keyWaterIntakeLevel()}, {"keySleepType", typed.keySleepType()},
        {"keyName", typed.keyName()},                       {"keyDislikedFoods", typed.keyDislikedFoods()},
    };
    for (const auto& [message, key] : keys) {
        SCOPED_TRACE(message);
        EXPECT_EQ(valueOf(ClassRegistry::sendMessage(settings, message)), Value(key));
        // Read-only: there is no setter to send.
        std::string setter = std::string("set") + message + ":";
        // Makes "keyAge" into "setKeyAge:" by upper-casing the letter after "set".
        setter[3] = static_cast<char>(std::toupper(setter[3]));
        EXPECT_FALSE(ClassRegistry::sendMessage(settings, setter, {Value("x")}));
    }
    // The key for goal carbs is the file's spelling, "goalNetCarbs", not the message name.
    EXPECT_EQ(valueOf(ClassRegistry::sendMessage(settings, "keyGoalCarbs")), Value("goalNetCarbs"));
}

TEST_F(HostAppClassesTest, SettersResetAndSaveByNameWriteTheFile) {
    auto settings = ClassRegistry::instantiate("Settings");
    // Wraps a Value as the single message argument.
    auto send = [&](const char* message, Value argument) {
        return ClassRegistry::sendMessage(settings, message, {MessageValue(std::move(argument))});
    };
    EXPECT_TRUE(send("setEnergyUnit:", 7));
    EXPECT_TRUE(send("setGoalWater:", 2500.5));
    EXPECT_TRUE(send("setName:", "Ada"));
    EXPECT_TRUE(send("setWeightInDate:", platform::Date(800000000)));
    // Of the three types sent, only 1 and 3 end up in the saved file below.
    EXPECT_TRUE(send("setDislikedFoodTypesObjCRaw:", Array{Value(1), Value(7), Value(3)}));
    // An argument of another type is not taken, and the field keeps its value.
    EXPECT_FALSE(send("setAge:", "forty"));
    EXPECT_FALSE(send("setWeightInDate:", "yesterday"));
    // A setter sent without its argument is refused.
    EXPECT_FALSE(ClassRegistry::sendMessage(settings, "setAge:"));
    // save writes the fields to the settings file, which is read back below.
    EXPECT_TRUE(ClassRegistry::sendMessage(settings, "save"));

    platform::Dictionary file = readSettings();
    EXPECT_EQ(file["energyUnits"], Value(7));
    EXPECT_EQ(file["goalWater"], Value(2500.5));
    EXPECT_EQ(file["name"], Value("Ada"));
    // age is 0 because the rejected "forty" left it unchanged.
    EXPECT_EQ(file["age"], Value(0));
    EXPECT_EQ(file["dislikedFoods"], Value(Array{Value(1), Value(3)}));
    EXPECT_EQ(file["weightInDate"], Value(platform::Date(800000000)));

    // Sending null clears the date.
    EXPECT_TRUE(send("setWeightInDate:", nullptr));
    // After resetSettings, goalCarbs answers 0.0 and weightInDate null, while energyUnit still
    // answers 7.
    EXPECT_TRUE(ClassRegistry::sendMessage(settings, "resetSettings"));
    EXPECT_EQ(valueOf(ClassRegistry::sendMessage(settings, "goalCarbs")), Value(0.0));
    EXPECT_EQ(valueOf(ClassRegistry::sendMessage(settings, "energyUnit")), Value(7));
    EXPECT_TRUE(valueOf(ClassRegistry::sendMessage(settings, "weightInDate")).isNull());
}

TEST_F(HostAppClassesTest, SharedSettingsAnswersTheOneProcessWideObject) {
    // The class message is sent twice to show that both sends answer the same object.
    auto first = ClassRegistry::sendClassMessage("Settings", "sharedSettings");
    auto second = ClassRegistry::sendClassMessage("Settings", "sharedSettings");
    ASSERT_TRUE(first && second);
    auto object = std::get<std::shared_ptr<platform::Object>>(*first);
    EXPECT_EQ(object, Settings::sharedSettings());
    EXPECT_EQ(std::get<std::shared_ptr<platform::Object>>(*second), object);
    // sharedSettings takes no argument, so a send with one is refused.
    EXPECT_FALSE(ClassRegistry::sendClassMessage("Settings", "sharedSettings", {MessageValue(Value(1))}));
}

TEST_F(HostAppClassesTest, TextHelpersAnswerByName) {
    platform::ScopedLocale device("en_US");
    struct Case {
        const char* className;
        const char* message;
        double argument;
        std::string expected;
    } cases[] = {
        {"FormattingHelper", "metricQuantityString:", 12.34, FormattingHelper::metricQuantityString(12.34)},
        {"FormattingHelper", "metricQuantityString:", 30.4, "30"},
        {"FractionFormatter", "format:", 1.25, "1 \u00BC"},
        {"FractionFormatter", "format:", 2, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.className) + " " + c.message);
        EXPECT_EQ(valueOf(ClassRegistry::sendClassMessage(c.className, c.message, {MessageValue(Value(c.argument))})),
                  Value(c.expected));
        // A numeric string is not taken where a number is expected.
        EXPECT_FALSE(ClassRegistry::sendClassMessage(c.className, c.message, {MessageValue(Value("1.5"))}));
        EXPECT_TRUE(ClassRegistry::isKindOfClass(c.className, "NSObject"));
    }
    // The direct call still gives the en_US form after the class messages.
    EXPECT_EQ(FormattingHelper::metricQuantityString(12.34), "12.3");
    // WidgetManager can be created by name, and its class message shared answers
    // WidgetManager::shared().
    EXPECT_TRUE(ClassRegistry::instantiate("WidgetManager"));
    auto manager = ClassRegistry::sendClassMessage("WidgetManager", "shared");
    ASSERT_TRUE(manager);
    EXPECT_EQ(std::get<std::shared_ptr<platform::Object>>(*manager), WidgetManager::shared());
}

}  // namespace
}  // namespace vimo::test

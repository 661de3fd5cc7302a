#pragma once

#include "widgetdata/DislikedFoodType.h"

#include "store/UnitEnumerations.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/Number.h"
#include "platform/foundation/Value.h"
#include "platform/intentkit/Object.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct ClassDescription;
}

namespace vimo {

// The user's profile, units and goals as the host app keeps them in
// "Settings.plist" in the app-group container. An object reads the file once,
// when it is made, and never again; changes stay in memory until save().
//
// A file that cannot be read leaves the defaults and posts
// kEmptySettingsInitializedNotification; without an app group nothing is read
// and nothing is posted. A key that is missing or holds the wrong type keeps
// its default.
//
// The host app reaches the values, the key names, init, save, resetSettings
// and sharedSettings by message name; the disliked food types only through
// dislikedFoodTypesObjCRaw.
class Settings : public platform::Object {
public:
    static constexpr const char* kClassName = "Settings";
    static constexpr const char* kEmptySettingsInitializedNotification = "VimoEmptySettingsInitializedNotification";

    std::string className() const override { return kClassName; }
    static void describeMessages(platform::ClassDescription& description);

    // The defaults, then whatever the settings file holds.
    static std::shared_ptr<Settings> init();
    Settings();

    // Made on first use and never reloaded: a later change of the file
    // reaches it only in a new process.
    static std::shared_ptr<Settings> sharedSettings();

    // Writes every value into the settings file, seeding it from the bundle's
    // default "Settings.plist" when there is none yet; keys the file holds
    // besides ours stay. The file is replaced atomically.
    void save() const;
    // Profile, goals and texts back to empty values (the macro goals to 0, not
    // to their defaults); the units stay and nothing is saved.
    void resetSettings();

    // The disliked food types as integer numbers. The setter keeps the values
    // that name a type, in order and with duplicates, and drops the others.
    std::vector<platform::Number> dislikedFoodTypesObjCRaw() const;
    void setDislikedFoodTypesObjCRaw(const std::vector<platform::Number>& raw);

    // The key under which each value lives in the file.
    std::string keyEnergyUnit() const { return "energyUnits"; }
    std::string keyWeightUnit() const { return "weightUnits"; }
    std::string keyAge() const { return "age"; }
    std::string keyWeight() const { return "weight"; }
    std::string keyWeightGoalKg() const { return "goalKg"; }
    std::string keyBodyFatPercentage() const { return "bodyFatPercentage"; }
    std::string keyGender() const { return "gender"; }
    std::string keyActivity() const { return "activity"; }
    std::string keyWeightGoal() const { return "goal"; }
    std::string keyGoalCalories() const { return "goalCalories"; }
    std::string keyGoalFat() const { return "goalFat"; }
    std::string keyGoalProtein() const { return "goalProtein"; }
    std::string keyGoalCarbs() const { return "goalNetCarbs"; }
    std::string keyGoalWater() const { return "goalWater"; }
    std::string keyWeightInDate() const { return "weightInDate"; }
    std::string keyWaterUnit() const { return "waterUnits"; }
    std::string keyTall() const { return "tall"; }
    std::string keyTallUnit() const { return "tallUnits"; }
    std::string keyWaterIntakeLevel() const { return "waterIntakeLevel"; }
    std::string keySleepType() const { return "sleepType"; }
    std::string keyName() const { return "name"; }
    std::string keyDislikedFoods() const { return "dislikedFoods"; }

    // Kept for the host app, which reads them by name; nothing here uses them.
    int64_t observerContext() const { return observerContext_; }
    bool observersActive() const { return observersActive_; }
    double lbsInStoneCount() const { return lbsInStoneCount_; }

    EnergyUnit energyUnit() const { return energyUnit_; }
    void setEnergyUnit(EnergyUnit value) { energyUnit_ = value; }
    WeightUnit weightUnit() const { return weightUnit_; }
    void setWeightUnit(WeightUnit value) { weightUnit_ = value; }
    int64_t age() const { return age_; }
    void setAge(int64_t value) { age_ = value; }
    double weight() const { return weight_; }  // kilograms
    void setWeight(double value) { weight_ = value; }
    double weightGoalKg() const { return weightGoalKg_; }
    void setWeightGoalKg(double value) { weightGoalKg_ = value; }
    double bodyFatPercentage() const { return bodyFatPercentage_; }  // 0 to 100
    void setBodyFatPercentage(double value) { bodyFatPercentage_ = value; }
    Gender gender() const { return gender_; }
    void setGender(Gender value) { gender_ = value; }
    ActivityLevel activityLevel() const { return activityLevel_; }
    void setActivityLevel(ActivityLevel value) { activityLevel_ = value; }
    WeightGoal weightGoal() const { return weightGoal_; }
    void setWeightGoal(WeightGoal value) { weightGoal_ = value; }
    double goalCalories() const { return goalCalories_; }  // kilocalories
    void setGoalCalories(double value) { goalCalories_ = value; }
    double goalFat() const { return goalFat_; }  // grams
    void setGoalFat(double value) { goalFat_ = value; }
    double goalProtein() const { return goalProtein_; }
    void setGoalProtein(double value) { goalProtein_ = value; }
    double goalCarbs() const { return goalCarbs_; }  // grams of net carbohydrate
    void setGoalCarbs(double value) { goalCarbs_ = value; }
    double goalWater() const { return goalWater_; }  // millilitres
    void setGoalWater(double value) { goalWater_ = value; }
    const std::optional<platform::Date>& weightInDate() const { return weightInDate_; }
    void setWeightInDate(std::optional<platform::Date> value) { weightInDate_ = value; }
    WaterUnit waterUnit() const { return waterUnit_; }
    void setWaterUnit(WaterUnit value) { waterUnit_ = value; }
    int64_t tall() const { return tall_; }
    void setTall(int64_t value) { tall_ = value; }
    TallUnit tallUnit() const { return tallUnit_; }
    void setTallUnit(TallUnit value) { tallUnit_ = value; }
    WaterIntakeLevel waterIntakeLevel() const { return waterIntakeLevel_; }
    void setWaterIntakeLevel(WaterIntakeLevel value) { waterIntakeLevel_ = value; }
    SleepType sleepType() const { return sleepType_; }
    void setSleepType(SleepType value) { sleepType_ = value; }
    const std::string& name() const { return name_; }
    void setName(std::string value) { name_ = std::move(value); }
    const std::vector<DislikedFoodType>& dislikedFoodTypes() const { return dislikedFoodTypes_; }
    void setDislikedFoodTypes(std::vector<DislikedFoodType> value) { dislikedFoodTypes_ = std::move(value); }

private:
    // <container>/Settings.plist; none without an app group or its container.
    static std::optional<std::filesystem::path> settingsFilePath();
    // The bundle's own "Settings.plist", which seeds a missing file on save.
    static std::optional<std::filesystem::path> defaultSettingsPath();

    void load(const platform::Dictionary& file);

    int64_t observerContext_ = 0;
    bool observersActive_ = false;

    EnergyUnit energyUnit_ = EnergyUnit::kilocalories;
    WeightUnit weightUnit_ = WeightUnit::pounds;
    int64_t age_ = 0;
    double weight_ = 0;
    double weightGoalKg_ = 0;
    double bodyFatPercentage_ = 0;
    Gender gender_ = Gender::notSet;
    ActivityLevel activityLevel_ = ActivityLevel::notSet;
    WeightGoal weightGoal_ = WeightGoal::notSet;
    double goalCalories_ = 2475;
    double goalFat_ = 212;
    double goalProtein_ = 111;
    double goalCarbs_ = 31;
    double goalWater_ = 2000;
    std::optional<platform::Date> weightInDate_;
    WaterUnit waterUnit_ = WaterUnit::milliliters;
    int64_t tall_ = 0;
    TallUnit tallUnit_ = TallUnit::centimeters;
    WaterIntakeLevel waterIntakeLevel_ = WaterIntakeLevel::normal;
    SleepType sleepType_ = SleepType::normal;
    std::string name_;
    std::vector<DislikedFoodType> dislikedFoodTypes_{DislikedFoodType::none};

    double lbsInStoneCount_ = 14;
};

}  // namespace vimo

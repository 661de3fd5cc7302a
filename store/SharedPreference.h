#pragma once

#include "store/UnitEnumerations.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vimo {

// The flags, units, goals and language that the host app shares through the
// app group's user defaults. Nothing is cached: every getter reads its key at
// the time of the call, so a value the host app writes is seen at once.
//
// Without a suite (no "AppGroupIdentifier" in the main bundle, or no
// container for it) every getter gives the value of a missing key and the
// setters do nothing.
class SharedPreference {
public:
    static std::shared_ptr<SharedPreference> shared();

    SharedPreference();

    const std::shared_ptr<platform::UserDefaults>& sharedDefaults() const { return sharedDefaults_; }
    void setSharedDefaults(std::shared_ptr<platform::UserDefaults> defaults) { sharedDefaults_ = std::move(defaults); }

    bool isWaterWidgetEnabled() const;
    void setIsWaterWidgetEnabled(bool value);
    bool isFastingWidgetEnabled() const;
    void setIsFastingWidgetEnabled(bool value);
    // Whatever object the host app stored, a date when it behaves.
    std::optional<platform::Value> savedInfoDate() const;
    void setSavedInfoDate(const std::optional<platform::Date>& value);
    // The stored integer, also when it names no case.
    EnergyUnit energyUnit() const;
    void setEnergyUnit(EnergyUnit value);
    float waterPercent() const;
    void setWaterPercent(float value);
    bool breakdownByMeals() const;
    void setBreakdownByMeals(bool value);
    bool isCalculatorFinished() const;
    void setIsCalculatorFinished(bool value);
    bool isNetCarbsMode() const;
    void setIsNetCarbsMode(bool value);
    bool isActivitiesToGoalsIsOff() const;
    void setIsActivitiesToGoalsIsOff(bool value);
    int64_t lastWaterServing() const;
    void setLastWaterServing(int64_t value);
    bool isCarbsPriority() const;
    void setIsCarbsPriority(bool value);
    // Only a short tag of letters, digits, "-" and "_" ("pl", "pt-BR"), also
    // one the bundle has no language folder for; anything else reads as absent.
    std::optional<std::string> languageCode() const;
    void setLanguageCode(const std::optional<std::string>& value);
    float caloriesGoal() const;
    void setCaloriesGoal(float value);
    float carbsGoal() const;
    void setCarbsGoal(float value);
    float proteinGoal() const;
    void setProteinGoal(float value);
    float fatGoal() const;
    void setFatGoal(float value);
    float caloriesLeft() const;
    void setCaloriesLeft(float value);
    float carbsLeft() const;
    void setCarbsLeft(float value);
    float proteinLeft() const;
    void setProteinLeft(float value);
    float fatLeft() const;
    void setFatLeft(float value);
    // A new dictionary on every call; empty when the key holds no dictionary.
    platform::Dictionary widgetTypes() const;
    void setWidgetTypes(const platform::Dictionary& value);

    void synchronize();

private:
    bool boolFor(const char* key) const;
    float floatFor(const char* key) const;
    void setBool(bool value, const char* key);
    void setFloat(float value, const char* key);

    std::shared_ptr<platform::UserDefaults> sharedDefaults_;
};

}  // namespace vimo

#pragma once

#include "widgetdata/Settings.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace platform {
// Failure messages show a value as the property-list text it would be written as.
void PrintTo(const Value& value, std::ostream* out);
}  // namespace platform

namespace vimo::test {

// Every value field of Settings, with the defaults of a fresh object; enumerations as
// their stored integers so that values outside the cases compare too.
struct SettingsFields {
    int64_t energyUnit = 0;
    int64_t weightUnit = 1;
    int64_t age = 0;
    double weight = 0;
    double weightGoalKg = 0;
    double bodyFatPercentage = 0;
    int64_t gender = 2;
    int64_t activityLevel = 0;
    int64_t weightGoal = 0;
    double goalCalories = 2475;
    double goalFat = 212;
    double goalProtein = 111;
    double goalCarbs = 31;
    double goalWater = 2000;
    std::optional<double> weightInDate{};  // seconds since 2001
    int64_t waterUnit = 0;
    int64_t tall = 0;
    int64_t tallUnit = 0;
    int64_t waterIntakeLevel = 0;
    int64_t sleepType = 0;
    std::string name{};
    std::vector<int64_t> dislikedFoods{0};
};

void expectFields(const Settings& settings, const SettingsFields& expected);

// Counts the posts of the empty-settings notification for its scope.
class EmptySettingsNotifications {
public:
    EmptySettingsNotifications();
    ~EmptySettingsNotifications();
    int count() const { return count_; }
    bool anyWithObject() const { return anyWithObject_; }

private:
    platform::NotificationCenter::ObserverToken token_;
    int count_ = 0;
    bool anyWithObject_ = false;
};

// The Pellora bundle with its default "Settings.plist", and an empty app-group
// container for its group.
class SettingsFileTest : public ::testing::Test {
protected:
    std::filesystem::path settingsFile() const { return groups_.container() / "Settings.plist"; }
    void writeSettings(const platform::Dictionary& values) const;
    // The file's dictionary; fails the test when it is none.
    platform::Dictionary readSettings() const;

    TestAppGroups groups_;
    TestBundle bundle_;
};

}  // namespace vimo::test

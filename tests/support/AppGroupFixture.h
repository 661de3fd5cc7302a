#pragma once

#include "tests/support/FixtureRecords.h"
#include "tests/support/LocalTime.h"
#include "tests/support/TestBundle.h"

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vimo::test {

// A Pellora bundle and an app-group container filled the way the host app
// leaves it: the diary in the object store (written through the store's own
// insert and save), "Settings.plist" and the group's user defaults.
//
//   AppGroupFixture f;
//   f.day("2026-03-05", {.currentNetCarbs = 12})
//       .meal({.food = {"Eggs"}, .slot = 1, .at = "08:30", .serving = {.carbohydrate = 1.2}});
//   f.fast({.start = "2026-03-04 22:00", .end = "2026-03-05 06:00", .goal = 16, .isFastEnded = true});
//   f.settings({{"goalNetCarbs", 25}});
//   f.userDefaults({{"calculatorfinish", true}});
//   f.write();  // DatastoreUtility::shared() now opens it
//
// Dates given as text are read in the device's time zone when the record is
// added, so set the time zone first. Records added after write() go into the
// store with the next write(); the two property lists are written whole each
// time, and only when something was given for them.
class AppGroupFixture {
    // A record with its dates read.
    struct TimedMeal {
        fixture::Meal meal;
        std::optional<platform::Date> timestamp;
    };

public:
    // The records of one diary day.
    class DayRecords {
    public:
        DayRecords& meal(fixture::Meal meal);
        DayRecords& exercise(fixture::Exercise exercise);
        platform::Date date() const { return date_; }

    private:
        friend class AppGroupFixture;
        platform::Date date_;
        fixture::Day values_;
        std::vector<TimedMeal> meals_;
        std::vector<fixture::Exercise> exercises_;
        bool written_ = false;
    };

    explicit AppGroupFixture(InfoPlist info = {});
    // Waits for any store still opening in the container before the folder goes.
    ~AppGroupFixture();

    // The diary day whose stored date is `date`: "2026-03-05" is its midnight.
    DayRecords& day(const When& date, fixture::Day values = {});
    // A meal of no day.
    AppGroupFixture& meal(fixture::Meal meal);
    AppGroupFixture& fast(fixture::Fast fast);
    AppGroupFixture& favoriteFood(fixture::Food food);
    AppGroupFixture& recipe(fixture::Recipe recipe);
    // Keys of "Settings.plist" and of the user defaults, added to those given before.
    AppGroupFixture& settings(const platform::Dictionary& values);
    AppGroupFixture& userDefaults(const platform::Dictionary& values);

    // Throws std::runtime_error when the store cannot be written.
    void write();

    const TestBundle& bundle() const { return bundle_; }
    const TestAppGroups& groups() const { return groups_; }
    std::filesystem::path container() const { return groups_.container(groupIdentifier_); }
    std::filesystem::path documents() const { return container() / "Documents"; }
    std::filesystem::path settingsFile() const { return container() / "Settings.plist"; }
    std::filesystem::path userDefaultsFile() const { return groups_.userDefaultsFile(groupIdentifier_); }

private:
    struct TimedFast {
        fixture::Fast fast;
        std::optional<platform::Date> start;
        std::optional<platform::Date> end;
    };
    struct TimedRecipe {
        fixture::Recipe recipe;
        std::vector<TimedMeal> ingredients;
    };

    void writeStore();

    TestAppGroups groups_;
    TestBundle bundle_;
    std::string groupIdentifier_;
    std::string modelName_;

    std::deque<DayRecords> days_;
    std::vector<TimedMeal> meals_;
    std::vector<TimedFast> fasts_;
    std::vector<fixture::Food> favoriteFoods_;
    std::vector<TimedRecipe> recipes_;
    std::optional<platform::Dictionary> settings_;
    std::optional<platform::Dictionary> userDefaults_;
};

}  // namespace vimo::test

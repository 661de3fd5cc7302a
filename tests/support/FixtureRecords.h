#pragma once

#include "tests/support/LocalTime.h"

#include "platform/foundation/Number.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What an app-group fixture writes into the store, one plain record per
// object, meant for designated initialisers:
//
//   {.food = {"Eggs"}, .slot = 1, .serving = {.carbohydrate = 1.2, .protein = 12}}
//
// An absent field leaves its attribute absent (NULL), as the host app does
// for a value it never set; `extra` sets further attributes by name, last, so
// it can also overwrite one of the fields (a serving text that does not parse).
namespace vimo::test::fixture {

using OptionalNumber = std::optional<platform::Number>;
using OptionalText = std::optional<std::string>;

// One serving, written in the host app's serving JSON through the store's own writer.
struct Serving {
    OptionalNumber calories;
    OptionalNumber carbohydrate;
    OptionalNumber fiber;
    OptionalNumber sugarAlcohols;
    OptionalNumber protein;
    OptionalNumber fat;
    OptionalNumber numberOfUnits;
    OptionalText measurementDescription;
    OptionalText servingDescription;
    OptionalNumber metricServingAmount;
    OptionalText metricServingUnit;
    OptionalNumber orderID;
    OptionalNumber identifier;
};

// A food: the food of a meal ("VimoFood"), or a favourite food ("FavoriteFood").
struct Food {
    OptionalText name;
    OptionalText brandName;
    OptionalText foodDescription;
    std::optional<bool> isRemoved;
    std::optional<bool> isDrink;
    std::vector<Serving> servings;        // "servingsJSON"; none written when empty
    std::optional<Serving> defaultServing;  // "defaultServingJSON"
    OptionalText uuid;
    platform::Dictionary extra;
};

// One meal. A bare time ("08:30") is read on the meal's day, or on today for
// a meal of no day (one added to the fixture itself, or a recipe ingredient).
struct Meal {
    std::optional<Food> food = Food{};  // none: a meal without a food
    std::optional<int64_t> slot = 1;    // "dailyBreakdown"
    std::optional<When> at = "12:00";   // "timestamp"
    std::optional<Serving> serving;     // "chosenServingJSON"
    OptionalNumber quantity = 1;        // "servingQuantity"
    std::optional<bool> isPlanned;
    OptionalText associatedRecipe;  // the name of a recipe of the fixture that it was eaten from
    OptionalText uuid;
    platform::Dictionary extra;
};

// One exercise of a day with its session.
struct Exercise {
    OptionalText name;
    std::optional<bool> customExercise;
    std::optional<bool> fromHK;
    std::optional<bool> fromFitbit;
    std::optional<int64_t> unitEnum;
    OptionalNumber coeff;
    OptionalNumber met;
    OptionalNumber customKcalValue;  // the session's fields from here on
    OptionalNumber unitValue;
    OptionalNumber time;             // minutes
    std::optional<int64_t> choosenSubUnitEnum;
};

// A diary day's own values; its date is given to AppGroupFixture::day.
struct Day {
    OptionalNumber currentCalories;
    OptionalNumber currentNetCarbs;
    OptionalNumber currentProteins;
    OptionalNumber currentFat;
    OptionalNumber currentWater;
    OptionalNumber caloriesGoal;
    OptionalNumber netCarbsGoal;
    OptionalNumber proteinGoal;
    OptionalNumber fatGoal;
    OptionalNumber waterGoal;
    OptionalNumber weightKg;  // a weight record of the day with this "kg"
    platform::Dictionary extra;
};

struct Fast {
    std::optional<When> start;  // "startDate"
    std::optional<When> end;    // "endDate"
    OptionalNumber goal;        // "fastGoal", hours
    std::optional<bool> isFastEnded;
    std::optional<bool> isFastTrackingEnded;
    std::optional<bool> isRemoved;
    OptionalNumber startDateOffset;  // hours from GMT
    OptionalNumber endDateOffset;
    std::optional<int64_t> fastType;
    OptionalText uuid;
    platform::Dictionary extra;
};

struct Recipe {
    OptionalText name;
    std::optional<bool> favorite;
    std::optional<bool> addedToDay;
    OptionalNumber portionCount;
    OptionalNumber eatenServingQuantity;
    OptionalText servingName;
    OptionalText uuid;
    std::vector<Meal> ingredients;  // meals of no day
    platform::Dictionary extra;
};

}  // namespace vimo::test::fixture

/*
 * Builds the synthetic diaries of the request benchmark and writes them into app-group containers
 * through FixtureStoreWriter. writeDiary first writes the recipes with their ingredient meals and
 * the favourite foods, then each day's record and meals (oldest first), then the fasts, saving
 * along the way. Every date counts back from the platform clock's start of day in the current
 * calendar and zone. ensureBenchDiaries sets PLATFORM_CLOCK and TZ, then rewrites a diary only
 * when its stamp file differs from the generator version plus a hash of the data model, or when
 * asked to regenerate.
 */
#include "bench/BenchDiary.h"

#include "tests/support/FixtureStoreWriter.h"
#include "tools/sample-data/SampleContainer.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/TimeZone.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <stdexcept>

namespace vimo::bench {
namespace fs = std::filesystem;
using namespace vimo::test;
using platform::Date;

namespace {

constexpr double kHour = 3600;
constexpr int kFoodKinds = 48;         // distinct foods that the meals repeat
constexpr int kIngredients = 3;        // per recipe

// Names are plain ASCII with mixed case, so that every case-insensitive
// comparison sorts them alike.
const char* const kStems[] = {"apple", "Banana", "carrot", "Dates", "eggplant", "Fennel", "garlic", "Hazelnut"};

// Every figure is a fixed function of k, so each run writes the same values; for k = 12: calories
// 40 + 444 % 400 = 84, carbohydrate 6.5, fiber 1.5, no sugar alcohols (12 % 11 = 1), one unit,
// "slice" and "1 slices".
fixture::Serving serving(int k, double grams) {
    return {.calories = 40 + (k * 37) % 400,
            .carbohydrate = 0.5 + (k * 13) % 30,
            .fiber = (k * 7) % 9 * 0.5,
            .sugarAlcohols = k % 11 == 0 ? std::optional<platform::Number>(1.5) : std::nullopt,
            .protein = 1 + (k * 11) % 35,
            .fat = 0.5 + (k * 5) % 25,
            .numberOfUnits = 1 + k % 2,
            .measurementDescription = k % 3 == 0 ? "slice" : "serving",
            .servingDescription = std::to_string(1 + k % 2) + (k % 3 == 0 ? " slices" : " servings"),
            .metricServingAmount = grams,
            .metricServingUnit = "g"};
}

// One of the foods that meals repeat. The host app copies a food into each
// meal, so every meal gets a food object of its own with the same values.
fixture::Food mealFood(int k) {
    // The one serving is both the food's only serving and its default.
    fixture::Serving s = serving(k, 50 + k % 200);
    fixture::Food food{.name = std::string(kStems[k % 8]) + " food " + std::to_string(k),
                       .isRemoved = k % 29 == 0 ? std::optional<bool>(true) : std::nullopt,
                       .servings = {s},
                       .defaultServing = s,
                       .uuid = "food-" + std::to_string(k)};
    // Most foods come from the food database (an identifier), some are the user's own.
    if (k % 5 == 4) food.extra["userFoodUUID"] = platform::Value("user-food-" + std::to_string(k));
    else food.extra["identifier"] = platform::Value(static_cast<long long>(100000 + k));
    return food;
}

fixture::Meal meal(int k, int64_t slot, double quantity, const std::string& uuid) {
    // The meal's own serving is rebuilt from the same k and grams, so it matches the serving
    // inside its food.
    return {.food = mealFood(k), .slot = slot, .serving = serving(k, 50 + k % 200), .quantity = quantity, .uuid = uuid};
}

fixture::Food favoriteFood(int i) {
    // 997 is prime and 7919 = 7 × 997 + 940, so distinct i below 997 give distinct k; the 500
    // default favourites get distinct names (i = 1 gives k = 940, "eggplant favourite 940").
    int k = (i * 7919) % 997;
    fixture::Food food{.name = std::string(kStems[k % 8]) + " favourite " + std::to_string(k),
                       .foodDescription = "Per 100g - Calories: " + std::to_string(40 + k % 400) + "kcal",
                       .isRemoved = i % 9 == 0 ? std::optional<bool>(true) : std::nullopt,
                       .servings = {serving(k, 100), serving(k + 1, 30)},
                       .defaultServing = serving(k, 100),
                       .uuid = "favourite-" + std::to_string(i)};
    // Every seventeeth favourite, i = 0 included, is marked as a meal.
    if (i % 17 == 0) food.extra["type"] = platform::Value(std::string("My meal"));
    return food;
}

fixture::Recipe recipe(int i) {
    // 10007 is prime, so the numbers in the names are distinct for fewer than 10007 recipes;
    // recipe 0 is "apple recipe 0": a favourite, added to the day, two portions, with a
    // fatsecretID and isUserRecipe.
    fixture::Recipe r{.name = std::string(kStems[i % 8]) + " recipe " + std::to_string((i * 7907) % 10007),
                      .favorite = i % 2 == 0,
                      .addedToDay = i % 5 == 0,
                      .portionCount = 2 + i % 4,
                      .eatenServingQuantity = 1,
                      .servingName = std::string("portion"),
                      .uuid = "recipe-" + std::to_string(i)};
    // i % 3 gives each recipe a fatsecretID, a userRecipeUUID, or (for 2) neither.
    if (i % 3 == 0) r.extra["fatsecretID"] = platform::Value(static_cast<long long>(500000 + i));
    if (i % 3 == 1) r.extra["userRecipeUUID"] = platform::Value("user-recipe-" + std::to_string(i));
    if (i % 7 == 0) r.extra["isUserRecipe"] = platform::Value(static_cast<long long>(1));
    return r;
}

// The local midnight `days` days before the clock's day.
Date midnight(const platform::Calendar& calendar, Date today, int days) {
    auto day = calendar.dateByAddingDays(-days, today);
    // The calendar's empty result becomes an exception, which ends the whole diary write.
    if (!day) throw std::runtime_error("cannot count days back from the clock");
    return *day;
}

// The zone's offset at that instant, in hours: 3600 seconds gives 1.0.
double offsetHours(Date date) { return platform::TimeZone::current().secondsFromGMT(date) / kHour; }

void writeDiary(FixtureStoreWriter& writer, const DiaryShape& shape) {
    auto calendar = platform::Calendar::current();
    Date now = Date::now();
    auto today = calendar.startOfDay(now);
    if (!today) throw std::runtime_error("the clock's day has no start");

    // Recipes first: the meals eaten from them name them.
    std::vector<std::string> recipeNames;
    for (int i = 0; i < shape.recipes; ++i) {
        fixture::Recipe values = recipe(i);
        recipeNames.push_back(*values.name);
        auto written = writer.recipe(values);
        // Each recipe gets three ingredient meals in slot 0, quantities 1 to 3, dated today and
        // tied to the recipe rather than a day; k walks the food kinds, so recipe 17's third
        // ingredient is (51 + 2) % 48 = 5.
        for (int j = 0; j < kIngredients; ++j) {
            int k = (i * kIngredients + j) % kFoodKinds;
            writer.meal(meal(k, 0, 1 + j, "ingredient-" + std::to_string(i) + "-" + std::to_string(j)), *today,
                        nullptr, written);
        }
    }
    for (int i = 0; i < shape.favoriteFoods; ++i) writer.favoriteFood(favoriteFood(i));
    // The recipes and favourites are committed before the long day loop.
    writer.save();

    // The days, oldest first; 25 meals from 07:00 every half hour.
    int recipeMeal = 0;
    // One meal in `recipeStep` (every twelfth at most) is eaten from a recipe, as many as the shape asks.
    const int recipeStep = std::clamp(shape.mealsPerDay / std::max(1, shape.recipeMealsPerDay), 1, 12);
    for (int back = shape.days - 1; back >= 0; --back) {
        Date date = midnight(calendar, *today, back);
        // d counts from 0 on the oldest day, so the day totals below cycle with the diary's age
        // while the goals stay fixed.
        int d = shape.days - 1 - back;
        auto day = writer.day(date, {.currentCalories = 1500 + d % 400,
                                     .currentNetCarbs = 15 + d % 12,
                                     .currentProteins = 90 + d % 30,
                                     .currentFat = 110 + d % 40,
                                     .currentWater = 1000 + (d % 8) * 250,
                                     .caloriesGoal = 1800,
                                     .netCarbsGoal = 25,
                                     .proteinGoal = 110,
                                     .fatGoal = 140,
                                     .waterGoal = 2500});
        for (int m = 0; m < shape.mealsPerDay; ++m) {
            // The food of meal m shifts by seven kinds a day, so neighbouring days do not repeat
            // the same order.
            int k = (m * 13 + back * 7) % kFoodKinds;
            std::string uuid = "meal-" + std::to_string(back) + "-" + std::to_string(m);
            fixture::Meal values = meal(k, 1 + m % 4, 1 + m % 3, uuid);
            // Meals 10 and 21 of each day are only planned.
            if (m % 11 == 10) values.isPlanned = true;
            // The meal m % step == step × 5 / 12 is taken below the limit: step 12 picks meals 5
            // and 17, step 4 picks 1, 5, 9, 13, 17 and 21; the counter runs across all days and,
            // with 37 coprime to 20, cycles through all 20 recipes of the few-recipe shape.
            if (m < shape.recipeMealsPerDay * recipeStep && m % recipeStep == recipeStep * 5 / 12 &&
                !recipeNames.empty())
                values.associatedRecipe = recipeNames[(recipeMeal++ * 37) % recipeNames.size()];
            // Meals start at 07:00 and come every 1800 seconds; meal 24 falls at 19:00.
            writer.meal(values, date.addingTimeInterval(7 * kHour + m * 1800), day, nullptr);
        }
        // back reaches 0 on the newest day, so the last stretch of days is saved here too.
        if (back % 100 == 0) writer.save();
    }

    // Fasts spread evenly over the days before the last three, oldest first,
    // from 20:00 or 08:00; then the newest one.
    for (int f = 0; f < shape.fasts; ++f) {
        // Only the last fast takes the newest branch; with one fast the spreading division below
        // is never reached.
        bool newest = f == shape.fasts - 1;
        Date start;
        double hours = 16;
        if (!newest) {
            // f = 0 lands on the oldest day; the highest spread f stays above back 3, so the last
            // three days have none of these. For one month (30 days, 37 fasts) f = 35 gives 35 ×
            // 26 / 36 = 25, back = 4.
            int back = shape.days - 1 - static_cast<int>(static_cast<long long>(f) * (shape.days - 4) / (shape.fasts - 1));
            start = midnight(calendar, *today, back).addingTimeInterval((f % 2 ? 8 : 20) * kHour);
            // Odd fasts run 08:00 for 10 hours, even ones 20:00 for 16 hours.
            if (f % 2) hours = 10;
        } else if (shape.runningFast) {
            // Started 14 hours before the clock, its end (16 hours on) lies 2 hours ahead, and it
            // is left unended.
            start = now.addingTimeInterval(-14 * kHour);
        } else {
            // Ended the evening before today, so today has no fast.
            start = midnight(calendar, *today, 2).addingTimeInterval(20 * kHour);
            // From 20:00 two days back for 24 hours, it ends at 20:00 yesterday.
            hours = 24;
        }
        Date end = start.addingTimeInterval(hours * kHour);
        writer.fast({.goal = 16,
                     .isFastEnded = !(newest && shape.runningFast),
                     .isFastTrackingEnded = f % 13 == 0,
                     .isRemoved = false,
                     .startDateOffset = offsetHours(start),
                     .endDateOffset = offsetHours(end),
                     .fastType = 1,
                     .uuid = "fast-" + std::to_string(f)},
                    start, end);
    }
    // Commits the fasts and any days written since the last save.
    writer.save();
}

}  // namespace

std::vector<DiaryShape> benchDiaries() {
    // The defaults of DiaryShape give the ten-year history: 4000 days, 5000 fasts.
    DiaryShape tenYears{.name = "ten-years"};
    DiaryShape oneMonth{.name = "one-month", .days = 30, .fasts = 37};
    DiaryShape tenYearsNoFast = tenYears;
    tenYearsNoFast.name = "ten-years-no-fast";
    tenYearsNoFast.runningFast = false;
    DiaryShape oneMonthNoFast = oneMonth;
    oneMonthNoFast.name = "one-month-no-fast";
    oneMonthNoFast.runningFast = false;
    DiaryShape tenYearsFew = tenYears;
    tenYearsFew.name = "ten-years-few-favourites";
    tenYearsFew.favoriteFoods = 10;
    tenYearsFew.recipes = 20;
    tenYearsFew.recipeMealsPerDay = 6;
    // Copied from the few-favourite ten-year shape to keep its favourites and recipes, then given
    // the one-month days and fasts.
    DiaryShape oneMonthFew = tenYearsFew;
    oneMonthFew.name = "one-month-few-favourites";
    oneMonthFew.days = oneMonth.days;
    oneMonthFew.fasts = oneMonth.fasts;
    return {tenYears, oneMonth, tenYearsNoFast, oneMonthNoFast, tenYearsFew, oneMonthFew};
}

void writeBenchDiary(const DiaryShape& shape, const fs::path& bundle, const fs::path& root) {
    fs::path container = vimo::sample::writeSamplePreferences(bundle, root);
    fs::path documents = container / "Documents";
    std::error_code ec;
    // Errors go into ec, so a missing Documents folder is not a failure.
    fs::remove_all(documents, ec);
    FixtureStoreWriter writer(bundle / "VimoModel.momd", documents);
    writeDiary(writer, shape);
}

namespace {

// Raised whenever the generator changes what it writes.
constexpr const char* kGeneratorVersion = "1";

// What the diaries were written from: the generator's version and the data model.
std::string diaryStamp(const fs::path& bundle) {
    std::ifstream model(bundle / "VimoModel.momd" / "model.json", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(model)), std::istreambuf_iterator<char>());
    // std::hash is not fixed across standard libraries, so a stamp matches only one written by the
    // same build environment.
    return std::string(kGeneratorVersion) + " " + std::to_string(std::hash<std::string>()(text));
}

}  // namespace

void ensureBenchDiaries(const fs::path& folder, const fs::path& bundle, bool regenerate) {
    // Set before any diary is written, so each generator run dates its diaries from the bench
    // clock and zone.
    setenv("PLATFORM_CLOCK", kBenchClock, 1);
    setenv("TZ", kBenchTimeZone, 1);
    std::string wanted = diaryStamp(bundle);
    for (const auto& shape : benchDiaries()) {
        fs::path root = folder / shape.name;
        fs::path stamp = root / "generated";
        std::string found;
        if (std::ifstream in(stamp); in) std::getline(in, found);
        // wanted always begins with the version, so a missing stamp file never matches it.
        if (!regenerate && found == wanted) continue;
        std::cerr << "writing the diary " << root.string() << " …" << std::flush;
        auto started = std::chrono::steady_clock::now();
        std::error_code ec;
        // The folder is cleared first so nothing from an older diary survives.
        fs::remove_all(root, ec);
        fs::create_directories(root);
        writeBenchDiary(shape, bundle, root);
        // The stamp is written last: a write that throws leaves none, and the next call writes
        // that diary again.
        std::ofstream(stamp) << wanted << "\n";
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        std::cerr << " " << static_cast<int>(took.count()) << " s\n";
    }
}

}  // namespace vimo::bench

#include "tools/sample-data/SampleContainer.h"

#include "tools/sample-data/ContainerPlacement.h"

#include "tests/support/FixtureStoreWriter.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/TimeZone.h"

#include <fstream>
#include <optional>
#include <stdexcept>

namespace vimo::sample {
namespace fs = std::filesystem;
using namespace vimo::test;
using platform::Date;
using platform::Dictionary;
using platform::Value;

namespace {

constexpr double kHour = 3600;
constexpr double kDay = 24 * kHour;

enum Slot : int64_t { breakfast = 1, lunch = 2, dinner = 3, snack = 4 };

fixture::Serving serving(double grams, const char* description, double kcal, double carbs, double fiber,
                         double protein, double fat) {
    return {.calories = kcal,
            .carbohydrate = carbs,
            .fiber = fiber,
            .protein = protein,
            .fat = fat,
            .numberOfUnits = 1,
            .measurementDescription = "serving",
            .servingDescription = std::string(description),
            .metricServingAmount = grams,
            .metricServingUnit = "g"};
}

// The food's own identity, the same in every meal of it, so that "Recent" shows it once.
fixture::Food food(const char* name, const fixture::Serving& s, const char* uuid) {
    return {.name = std::string(name), .servings = {s}, .defaultServing = s, .uuid = std::string(uuid),
            .extra = {{"userFoodUUID", Value("food-" + std::string(name))}}};
}

const fixture::Serving kEgg = serving(50, "1 large", 72, 0.4, 0, 6.3, 4.8);
const fixture::Serving kAvocado = serving(100, "1/2 fruit", 160, 8.5, 6.7, 2, 14.7);
const fixture::Serving kSalmon = serving(150, "1 fillet", 312, 0, 0, 30, 20);
const fixture::Serving kCheese = serving(30, "1 slice", 121, 0.4, 0, 7.5, 10);
const fixture::Serving kSpinach = serving(30, "1 cup", 7, 1.1, 0.7, 0.9, 0.1);
const fixture::Serving kAlmonds = serving(28, "1 oz", 164, 6.1, 3.5, 6, 14.2);
const fixture::Serving kCoffee = serving(240, "1 cup", 5, 0.7, 0, 0.3, 0.5);

// The local midnight `days` days before the day of `now`.
Date midnight(const Date& now, int days) {
    auto calendar = platform::Calendar::current();
    auto start = calendar.startOfDay(now);
    auto day = start ? calendar.dateByAddingDays(-days, *start) : std::nullopt;
    if (!day) throw std::runtime_error("cannot count days back from the clock");
    return *day;
}

fixture::Meal meal(const char* name, const fixture::Serving& s, int64_t slot, double quantity, const std::string& uuid) {
    return {.food = food(name, s, uuid.c_str()), .slot = slot, .serving = s, .quantity = quantity, .uuid = uuid + "-m"};
}

struct Ingredient {
    const char* name;
    const fixture::Serving* serving;
    double quantity;  // servings in the whole recipe
};

// A recipe as the user saved it. `identity` is what the host app compares to
// tell one recipe from another (its user-recipe uuid or its food-database
// identifier), carried by every copy of it.
struct SampleRecipe {
    const char* name;
    double portionCount;
    const char* servingName;
    const char* portionDescription;
    const char* uuid;
    platform::Dictionary identity;
    std::vector<Ingredient> ingredients;
};

const SampleRecipe kFrittata = {
    .name = "Spinach Frittata", .portionCount = 4, .servingName = "portion", .portionDescription = "1 portion",
    .uuid = "recipe-frittata",
    .identity = {{"isUserRecipe", Value(int64_t{1})}, {"userRecipeUUID", Value("user-recipe-frittata")}},
    .ingredients = {{"Eggs", &kEgg, 8}, {"Spinach", &kSpinach, 3}, {"Cheddar Cheese", &kCheese, 3}}};

const SampleRecipe kBowl = {
    .name = "Salmon Avocado Bowl", .portionCount = 2, .servingName = "bowl", .portionDescription = "1 bowl",
    .uuid = "recipe-bowl", .identity = {{"isUserRecipe", Value(int64_t{0})}, {"fatsecretID", Value(int64_t{90417})}},
    .ingredients = {{"Salmon", &kSalmon, 2}, {"Avocado", &kAvocado, 2}}};

// One portion as the diary logs it: the recipe's ingredients shared among its portions.
fixture::Serving portion(const SampleRecipe& recipe) {
    double grams = 0, kcal = 0, carbs = 0, fiber = 0, protein = 0, fat = 0;
    for (const Ingredient& i : recipe.ingredients) {
        const fixture::Serving& s = *i.serving;
        grams += s.metricServingAmount->doubleValue() * i.quantity;
        kcal += s.calories->doubleValue() * i.quantity;
        carbs += s.carbohydrate->doubleValue() * i.quantity;
        fiber += s.fiber->doubleValue() * i.quantity;
        protein += s.protein->doubleValue() * i.quantity;
        fat += s.fat->doubleValue() * i.quantity;
    }
    const double n = recipe.portionCount;
    return serving(grams / n, recipe.portionDescription, kcal / n, carbs / n, fiber / n, protein / n, fat / n);
}

const fixture::Serving kFrittataPortion = portion(kFrittata);
const fixture::Serving kBowlPortion = portion(kBowl);

// Writes `recipe` as the user saved it (no `added`: its portions, one a tap),
// or the copy the host app makes each time `added` portions of it are added
// to a day: a recipe of just those portions, all eaten, so that the sum over
// its eaten meals counts them once instead of being shared out again among
// the saved recipe's portions. Its ingredients are scaled to its portions,
// each a meal of no day tagged `tag` in its uuid.
FixtureStoreWriter::ObjectPtr writeRecipe(FixtureStoreWriter& writer, const SampleRecipe& recipe,
                                          std::optional<double> added, const std::string& tag, const Date& at) {
    const double portions = added.value_or(recipe.portionCount);
    auto written = writer.recipe({.name = recipe.name, .favorite = !added, .addedToDay = added.has_value(),
                                  .portionCount = portions, .eatenServingQuantity = added.value_or(1),
                                  .servingName = recipe.servingName, .uuid = recipe.uuid, .extra = recipe.identity});
    for (const Ingredient& i : recipe.ingredients) {
        writer.meal(meal(i.name, *i.serving, 0, i.quantity * portions / recipe.portionCount, tag + "-" + i.name), at,
                    nullptr, written);
    }
    return written;
}

// A meal as the diary holds it: what was eaten, when, and from which recipe.
struct Eaten {
    int daysAgo;
    const char* name;
    const fixture::Serving* serving;
    int64_t slot;
    double hour;  // local time of day
    const SampleRecipe* recipe = nullptr;  // the recipe it was eaten from
};

// The totals the host app keeps on a day: the sums of its meals.
fixture::Day dayTotals(const std::vector<const Eaten*>& meals) {
    double calories = 0, netCarbs = 0, protein = 0, fat = 0;
    for (const Eaten* e : meals) {
        calories += e->serving->calories->doubleValue();
        netCarbs += e->serving->carbohydrate->doubleValue() - e->serving->fiber->doubleValue();
        protein += e->serving->protein->doubleValue();
        fat += e->serving->fat->doubleValue();
    }
    return {.currentCalories = calories, .currentNetCarbs = netCarbs, .currentProteins = protein,
            .currentFat = fat, .caloriesGoal = 1800, .netCarbsGoal = 25, .proteinGoal = 110, .fatGoal = 140,
            .waterGoal = 2500};
}

void writeDiary(FixtureStoreWriter& writer, const Date& now) {
    // The saved recipes, favourites not added to a day.
    writeRecipe(writer, kFrittata, std::nullopt, "ing", now);
    writeRecipe(writer, kBowl, std::nullopt, "ing", now);

    // Four days of meals; a meal counts only once the clock has passed it, so
    // the newest row of "Recent" is always something already eaten.
    const Eaten diary[] = {
        {0, "Coffee with Cream", &kCoffee, breakfast, 7.5},
        {0, "Spinach Frittata", &kFrittataPortion, breakfast, 8, &kFrittata},
        {0, "Avocado", &kAvocado, lunch, 12.5},
        {0, "Cheddar Cheese", &kCheese, snack, 16},
        {0, "Salmon Avocado Bowl", &kBowlPortion, dinner, 19, &kBowl},
        {1, "Eggs", &kEgg, breakfast, 7.5},
        {1, "Almonds", &kAlmonds, snack, 15.5},
        {1, "Salmon Avocado Bowl", &kBowlPortion, dinner, 19, &kBowl},
        {2, "Cheddar Cheese", &kCheese, lunch, 12},
        {2, "Spinach", &kSpinach, lunch, 12.1},
        {3, "Coffee with Cream", &kCoffee, breakfast, 8},
        {3, "Spinach Frittata", &kFrittataPortion, lunch, 12.5, &kFrittata},
    };
    for (int back = 0; back <= 3; ++back) {
        Date date = midnight(now, back);
        std::vector<const Eaten*> eaten;
        for (const Eaten& e : diary) {
            if (e.daysAgo == back && date.addingTimeInterval(e.hour * kHour) < now) eaten.push_back(&e);
        }
        fixture::Day totals = dayTotals(eaten);
        totals.currentWater = back == 0 ? 1250 : 2000;
        auto day = writer.day(date, totals);
        for (const Eaten* eatenMeal : eaten) {
            const Eaten& e = *eatenMeal;
            std::string uuid = "day-" + std::to_string(back) + "-" + e.name;
            Date at = date.addingTimeInterval(e.hour * kHour);
            // One portion of a recipe eaten: a copy of its own for this add.
            FixtureStoreWriter::ObjectPtr copy = e.recipe ? writeRecipe(writer, *e.recipe, 1, uuid, at) : nullptr;
            writer.meal(meal(e.name, *e.serving, e.slot, 1, uuid), at, day, nullptr, copy);
        }
    }

    writer.favoriteFood(food("Avocado", kAvocado, "fav-avocado"));
    writer.favoriteFood(food("Almonds", kAlmonds, "fav-almonds"));
    writer.favoriteFood(food("Cheddar Cheese", kCheese, "fav-cheddar"));

    // A 16-hour fast begun 14 hours before the clock, still running; the host
    // app stores its planned end and the zone offsets it was logged in.
    Date start = now.addingTimeInterval(-14 * kHour);
    auto offset = [](Date date) { return platform::TimeZone::current().secondsFromGMT(date) / kHour; };
    auto fast = [&](Date from, double hours, bool ended, const char* uuid) {
        Date end = from.addingTimeInterval(hours * kHour);
        writer.fast({.goal = 16, .isFastEnded = ended, .isFastTrackingEnded = false, .isRemoved = false,
                     .startDateOffset = offset(from), .endDateOffset = offset(end), .fastType = 1,
                     .uuid = std::string(uuid)},
                    from, end);
    };
    fast(start.addingTimeInterval(-2 * kDay), 16.5, true, "fast-done");
    fast(start, 16, false, "fast-running");
}

Dictionary settings() {
    return {{"activity", Value(int64_t{1})},  {"age", Value(int64_t{38})},        {"bodyFatPercentage", Value(24.0)},
            {"energyUnits", Value(int64_t{0})}, {"gender", Value(int64_t{2})},     {"goal", Value(int64_t{0})},
            {"goalCalories", Value(1800.0)},    {"goalFat", Value(140.0)},         {"goalKg", Value(68.0)},
            {"goalNetCarbs", Value(25.0)},      {"goalProtein", Value(110.0)},     {"goalWater", Value(2500.0)},
            {"name", Value(std::string("Sam"))}, {"sleepType", Value(int64_t{0})}, {"tall", Value(int64_t{172})},
            {"tallUnits", Value(int64_t{0})},   {"waterIntakeLevel", Value(int64_t{1})},
            {"waterUnits", Value(int64_t{0})},  {"weight", Value(74.5)},           {"weightUnits", Value(int64_t{1})},
            {"dislikedFoods", Value(platform::Array{Value(int64_t{0})})}};
}

Dictionary userDefaults() {
    return {{"calculatorfinish", Value(true)},     {"kVimoWaterWidget", Value(true)},
            {"kVimoFastingWidget", Value(true)},   {"kVimoBreakdownByMeals", Value(true)},
            {"kCountNetCarbsMode", Value(true)},   {"activity_goals_is_off", Value(true)}};
}

// The group's folder name, as the file manager would take it: a name that
// could point outside the containers root is refused.
std::string groupIdentifier(const fs::path& bundle) {
    auto info = platform::PropertyList::readFile(bundle / "Info.plist");
    if (!info) throw std::runtime_error("cannot read the bundle's " + (bundle / "Info.plist").string());
    if (info->isDictionary()) {
        const auto* dict = info->dictionary();
        if (auto it = dict->find("AppGroupIdentifier"); it != dict->end() && it->second.isString()) {
            const std::string& group = *it->second.string();
            if (group.empty() || group == "." || group == ".." || group.find('/') != std::string::npos ||
                group.find('\0') != std::string::npos)
                throw std::runtime_error((bundle / "Info.plist").string() + " names no usable \"AppGroupIdentifier\"");
            return group;
        }
    }
    throw std::runtime_error((bundle / "Info.plist").string() + " names no \"AppGroupIdentifier\"");
}

void writePlist(const fs::path& file, const Dictionary& values) {
    fs::create_directories(file.parent_path());
    if (!platform::PropertyList::writeFile(file, Value(values))) throw std::runtime_error("cannot write " + file.string());
}

void writePreferences(const fs::path& container, const std::string& group) {
    writePlist(container / "Settings.plist", settings());
    writePlist(container / "Library/Preferences" / (group + ".plist"), userDefaults());
}

}  // namespace

fs::path writeSamplePreferences(const fs::path& bundle, const fs::path& root) {
    std::string group = groupIdentifier(bundle);
    fs::path container = root / group;
    writePreferences(container, group);
    return container;
}

fs::path writeSampleContainer(const fs::path& bundle, const fs::path& root, bool replaceAny, std::ostream* notes) {
    // Every input is checked before anything is written: a clock that is no
    // instant ends the process here.
    const Date now = Date::now();
    const std::string group = groupIdentifier(bundle);
    const fs::path model = bundle / "VimoModel.momd";
    std::error_code ec;
    if (!fs::is_directory(model, ec)) throw std::runtime_error("no data model at " + model.string());
    if (fs::exists(root, ec) && !fs::is_directory(root, ec)) throw std::runtime_error(root.string() + " is not a folder");

    ContainerPlacement place(root, group);
    const fs::path& container = place.container();
    switch (place.occupant()) {
        case Occupant::notAFolder:
            if (!replaceAny) throw std::runtime_error(container.string() + " is not a folder; give --force to replace it");
            break;
        case Occupant::otherContainer:
            if (!replaceAny)
                throw std::runtime_error(container.string() +
                                         " holds a container that sample-data did not write; give --force to replace it");
            break;
        case Occupant::emptyStores:
            if (notes && !replaceAny)
                *notes << "replacing " << container.string()
                       << ", which holds only stores without an object (as the widget programs leave a container they open)\n";
            break;
        case Occupant::nothing:
        case Occupant::emptyFolder:
        case Occupant::sampleContainer:
            break;
    }
    place.replace([&](const fs::path& fresh) {
        {
            FixtureStoreWriter writer(model, fresh / "Documents");
            writeDiary(writer, now);
            writer.save();
        }
        writePreferences(fresh, group);
    });
    return container;
}

}  // namespace vimo::sample

/*
 * Builds the food widget's rows from the persistent store: recent meals and favourite foods and
 * recipes each become a WidgetFood with a name, an info line, an over-goal flag and a deep link
 * that adds the item in the host app. Every batch first reads a RowContext, and mealRow and
 * makeRecipeFoods measure each item against it. makeRecentFoods turns stored meals into app meals,
 * drops repeats of a food or recipe already listed, and passes each remaining one to makeMealFoods
 * or makeRecipeFoods. makeFavoriteFoods lists favourite recipes ahead of favourite foods. The
 * emoji placeholder text is chosen once and then kept.
 */
#include "widgetdata/WidgetDataStore.h"

#include "widgetdata/EnergyUnitShortName.h"
#include "widgetdata/HostAppURL.h"
#include "widgetdata/NumberConversion.h"
#include "widgetdata/Settings.h"
#include "widgetdata/WidgetFormattingHelper.h"

#include "store/SharedPreference.h"
#include "store/VimoAppMeal.h"
#include "store/VimoDay.h"
#include "store/FavoriteFood.h"
#include "store/VimoFood.h"
#include "store/VimoFoodPresentable.h"
#include "store/VimoMeal.h"
#include "store/VimoRecipe.h"
#include "store/WidgetPersistentStore.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vimo {
namespace {

// What every row of one batch is measured against, read once per batch.
struct RowContext {
    // The host app's scheme plus the favourite or recent add path; each row appends its encoded
    // identifier to it.
    std::string linkPrefix;
    // True when the user ranks carbohydrates first: rows then weigh carbs in grams, otherwise
    // calories in kilocalories.
    bool carbsFirst = false;
    bool netCarbsMode = false;
    // What is left of today's goal in grams or kilocalories, never below 0.
    double remaining = 0;
    EnergyUnit energyUnit = EnergyUnit::kilocalories;
};

// Reads today's day, the shared preferences and both settings sources anew on every call. Missing
// preferences mean calorie priority and plain carbs; missing shared settings mean kilocalories.
RowContext rowContext(WidgetDataStore& store, bool favorite) {
    RowContext context;
    std::shared_ptr<VimoDay> day = store.fetchTodayDay();
    context.linkPrefix = hostAppURLScheme() + (favorite ? "://widget/favorite/add/" : "://widget/recent/add/");
    std::shared_ptr<SharedPreference> preferences = SharedPreference::shared();
    context.carbsFirst = preferences && preferences->isCarbsPriority();
    context.netCarbsMode = preferences && preferences->isNetCarbsMode();
    // The raw goals of the settings file, in grams and kilocalories, like
    // the eaten amounts they are compared with.
    double goal = finiteOrZero(context.carbsFirst ? store.settings()->goalCarbs() : store.settings()->goalCalories());
    double eaten = 0;
    if (day) {
        // Net carbs even outside net-carbs mode: that is the day's carb figure.
        if (OptionalNumber value = context.carbsFirst ? day->currentNetCarbs() : day->currentCalories())
            eaten = finiteOrZero(value->doubleValue());
    }
    // Example: a goal of 2000 kcal with 1500 eaten leaves 500, so a 600 kcal row is over goal;
    // with 2300 eaten the difference is negative, remaining is 0, and every row worth more than 0
    // is over goal.
    context.remaining = finiteOrZero(goal - eaten > 0 ? goal - eaten : 0);
    std::shared_ptr<Settings> shared = Settings::sharedSettings();
    context.energyUnit = shared ? shared->energyUnit() : EnergyUnit::kilocalories;
    return context;
}

// The identifier comes from the diary, which users and outside food
// databases fill, so it is encoded as one path segment: "/", "?", "#" or ".."
// inside it can never reach another path, a query or a fragment. A plain
// UUID text passes unchanged.
std::optional<platform::Url> addingURL(const RowContext& context, const OptionalText& identifier) {
    return platform::Url::fromString(context.linkPrefix +
                                     platform::Url::percentEncodedPathSegment(identifier.value_or("")));
}

// Two recipes match when both carry the same numeric ID, or failing that the same user recipe
// UUID; a recipe with neither never matches anything, so it is always listed.
bool isSameRecipe(VimoRecipe& recipe, VimoRecipe& seen) {
    if (OptionalNumber id = recipe.fatsecretID(); id && seen.fatsecretID() == id) return true;
    if (OptionalText uuid = recipe.userRecipeUUID(); uuid && seen.userRecipeUUID() == uuid) return true;
    return false;
}

// What a favourite food is listed as: none for the host app's saved meals,
// which are favourites of their own kind, not foods.
std::shared_ptr<VimoAppMeal> favoriteFoodMeal(const std::shared_ptr<VimoFoodPresentable>& food) {
    // The "My meal" check keeps saved meals out of both the favourite rows and
    // fetchFavoriteFoodMeals.
    if (!food || food->type() == "My meal") return nullptr;
    // The quantity comes from the food's default serving; without one it stays empty.
    OptionalNumber units = food->defaultServing() ? food->defaultServing()->numberOfUnits() : std::nullopt;
    return VimoAppMeal::initWithServingQuantity(units, food, nullptr, std::nullopt, std::nullopt, std::nullopt);
}

// Gives no row when the food, its name or its link is missing. The weighed nutrient follows the
// context: net or total carbs in grams under carb priority, otherwise kilocalories.
std::optional<WidgetFood> mealRow(const RowContext& context, VimoAppMeal& meal) {
    if (!meal.food() || !meal.food()->name()) return std::nullopt;
    platform::Number nutrient = context.carbsFirst ? (context.netCarbsMode ? meal.netCarbs() : meal.carbs())
                                                   : meal.calories();
    double value = finiteOrZero(nutrient.doubleValue());
    std::optional<platform::Url> link = addingURL(context, meal.food()->uuid());
    if (!link) return std::nullopt;
    std::string serving = WidgetFormattingHelper::mealServingText(meal);
    std::optional<std::string> metric = WidgetFormattingHelper::metricServingText(meal);
    std::string info;
    if (context.carbsFirst) {
        info = WidgetFormattingHelper::mealCarbsInfoText(meal, context.netCarbsMode, serving, metric);
    } else {
        // energyFactor turns the stored kilocalories into the shown unit, 4.184 for kilojoules and
        // 1 otherwise.
        double energy = WidgetFormattingHelper::energyFactor(context.energyUnit) * meal.calories().doubleValue();
        info = WidgetFormattingHelper::infoText(shortName(context.energyUnit), true, std::nullopt, serving, metric,
                                                energy);
    }
    // Compared in kilocalories whatever unit the text shows.
    return WidgetFood{*meal.food()->name(), info, context.remaining < value, false, false, *link};
}

template <class T>
void append(std::vector<T>& rows, std::vector<T> more) {
    rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

// Rows follow the order of fetchRecentMeals, keeping the first appearance of each recipe or food
// and skipping later repeats.
std::vector<WidgetFood> WidgetDataStore::makeRecentFoods() {
    std::shared_ptr<WidgetPersistentStore> store = persistentStore();
    if (!store) return {};
    std::vector<std::shared_ptr<VimoMeal>> meals = store->fetchRecentMeals();

    std::vector<std::shared_ptr<VimoAppMeal>> appMeals;
    for (const std::shared_ptr<VimoMeal>& meal : meals) {
        std::shared_ptr<VimoFood> food = meal ? meal->food() : nullptr;
        OptionalText servingJSON = meal ? meal->chosenServingJSON() : std::nullopt;
        // A stored meal without a food or a saved serving cannot be shown; skipping it makes the
        // size check below return no rows at all.
        if (!food || !servingJSON) continue;
        appMeals.push_back(VimoAppMeal::initWithServingQuantity(
            meal->servingQuantity(), VimoFoodPresentable::initWithVimoFood(food),
            VimoServingPresentable::initWithJSONString(*servingJSON), meal->timestamp(), meal->dailyBreakdown(),
            std::nullopt));
    }
    // Positions pair each app meal with its stored meal, so one gap spoils them all.
    if (appMeals.size() != meals.size()) return {};

    std::vector<WidgetFood> rows;
    std::vector<std::shared_ptr<VimoRecipe>> seenRecipes;
    std::vector<std::shared_ptr<VimoMeal>> seenMeals;
    for (size_t i = 0; i < meals.size(); ++i) {
        // A meal tied to a recipe is listed as that recipe and compared only with recipes already
        // listed, never with foods.
        if (std::shared_ptr<VimoRecipe> recipe = meals[i]->associatedRecipe()) {
            bool repeat = std::any_of(seenRecipes.begin(), seenRecipes.end(),
                                      [&](const auto& seen) { return isSameRecipe(*recipe, *seen); });
            if (repeat) continue;
            seenRecipes.push_back(recipe);
            // Each row is built as its own one-item batch, so rowContext runs once for every meal
            // that is listed.
            append(rows, makeRecipeFoods({recipe}, false));
        } else {
            // isSameFood looks up meals[i] by index, so i must still point into the stored list
            // that appMeals was built from.
            bool repeat = std::any_of(seenMeals.begin(), seenMeals.end(),
                                      [&](const auto& seen) { return isSameFood(seen, meals, i); });
            if (repeat) continue;
            seenMeals.push_back(meals[i]);
            append(rows, makeMealFoods({appMeals[i]}, false));
        }
    }
    return rows;
}

// Matches by the food's identifier first, then by its user food UUID; a null meal, an index past
// the end or a missing food gives false.
bool WidgetDataStore::isSameFood(const std::shared_ptr<VimoMeal>& seenMeal,
                                 const std::vector<std::shared_ptr<VimoMeal>>& meals, size_t index) {
    if (!seenMeal || index >= meals.size() || !meals[index]) return false;
    std::shared_ptr<VimoFood> seen = seenMeal->food();
    std::shared_ptr<VimoFood> food = meals[index]->food();
    if (!seen || !food) return false;
    if (OptionalNumber id = seen->identifier(); id && food->identifier() == id) return true;
    if (OptionalText uuid = seen->userFoodUUID(); uuid && food->userFoodUUID() == uuid) return true;
    return false;
}

// Favourite recipes come first in the result and favourite foods after them, each in the order the
// store returns.
std::vector<WidgetFood> WidgetDataStore::makeFavoriteFoods() {
    std::shared_ptr<WidgetPersistentStore> store = persistentStore();
    if (!store) return {};
    // Each favourite food is copied, made into its row and let go in turn,
    // and the foods' rows are made before the recipes are read: a request
    // never holds a whole list of records at once.
    std::vector<WidgetFood> foodRows;
    std::optional<RowContext> context;
    for (auto& stored : store->fetchFavoriteFoodObjects()) {
        // std::exchange empties the fetched slot, so the list no longer holds that record once it
        // has been converted.
        auto food = VimoFoodPresentable::initWithFavoriteFood(std::exchange(stored, nullptr));
        std::shared_ptr<VimoAppMeal> meal = favoriteFoodMeal(food);
        if (!meal) continue;
        // The context is read only when a food row is actually made, so a list holding nothing but
        // saved meals never reads today's day.
        if (!context) context = rowContext(*this, true);
        if (std::optional<WidgetFood> row = mealRow(*context, *meal)) foodRows.push_back(std::move(*row));
    }
    std::vector<WidgetFood> rows = makeRecipeFoods(store->fetchFavoriteRecipes(), true);
    append(rows, std::move(foodRows));
    return rows;
}

// Applies the same filter as the favourite rows, but returns the app meals themselves instead of
// rows.
std::vector<std::shared_ptr<VimoAppMeal>> WidgetDataStore::fetchFavoriteFoodMeals() {
    std::shared_ptr<WidgetPersistentStore> store = persistentStore();
    if (!store) return {};
    std::vector<std::shared_ptr<VimoAppMeal>> meals;
    for (const std::shared_ptr<VimoFoodPresentable>& food : store->fetchFavoriteFoods())
        if (std::shared_ptr<VimoAppMeal> meal = favoriteFoodMeal(food)) meals.push_back(std::move(meal));
    return meals;
}

// Chosen from the carbs-priority preference on the first call and cached; a later change of
// priority does not alter the text this store returns.
std::string WidgetDataStore::foodWidgetEmojiPlaceholder() {
    if (!foodWidgetEmojiPlaceholder_) {
        std::shared_ptr<SharedPreference> preferences = SharedPreference::shared();
        bool carbsFirst = preferences && preferences->isCarbsPriority();
        foodWidgetEmojiPlaceholder_ = carbsFirst ? "\U0001F951 \U0001F95A \U0001F953 \U0001F9C0"
                                                 : "\U0001F969 \U0001F357 \U0001F356 \U0001F953";
    }
    return *foodWidgetEmojiPlaceholder_;
}

// value is the eaten share of the whole recipe: 2 eaten of 4 portions of an 800 kcal recipe count
// 400 kcal against the remaining goal. The info helpers receive the total and apply the same share
// themselves.
std::vector<WidgetFood> WidgetDataStore::makeRecipeFoods(const std::vector<std::shared_ptr<VimoRecipe>>& recipes,
                                                         bool favorite) {
    if (recipes.empty()) return {};
    RowContext context = rowContext(*this, favorite);
    std::vector<WidgetFood> rows;
    for (const std::shared_ptr<VimoRecipe>& recipe : recipes) {
        if (!recipe) continue;
        OptionalText name = recipe->name();
        if (!name) continue;
        platform::Number total = context.carbsFirst ? (context.netCarbsMode ? recipe->netCarbs() : recipe->carbs())
                                                    : recipe->calories();
        double value = finiteOrZero(WidgetFormattingHelper::recipeShare(*recipe) * total.doubleValue());
        std::optional<platform::Url> link = addingURL(context, recipe->uuid());
        if (!link) continue;
        std::string serving = WidgetFormattingHelper::recipeServingText(*recipe);
        std::string info =
            context.carbsFirst
                ? WidgetFormattingHelper::recipeCarbsInfoText(*recipe, context.netCarbsMode, serving, total.doubleValue())
                : WidgetFormattingHelper::recipeEnergyInfoText(*recipe, context.energyUnit, serving, total.doubleValue());
        // A recipe whose user-recipe number is non-zero is marked as the user's own, any other as
        // a recipe, so exactly one of the two flags is set.
        OptionalNumber isUserRecipe = recipe->isUserRecipe();
        bool isMyRecipe = isUserRecipe && isUserRecipe->doubleValue() != 0;
        rows.push_back(WidgetFood{*name, info, context.remaining < value, !isMyRecipe, isMyRecipe, *link});
    }
    return rows;
}

std::vector<WidgetFood> WidgetDataStore::makeMealFoods(const std::vector<std::shared_ptr<VimoAppMeal>>& meals,
                                                       bool favorite) {
    // An empty list returns before the context, and with it today's day, is read.
    if (meals.empty()) return {};
    RowContext context = rowContext(*this, favorite);
    std::vector<WidgetFood> rows;
    for (const std::shared_ptr<VimoAppMeal>& meal : meals)
        if (meal)
            if (std::optional<WidgetFood> row = mealRow(context, *meal)) rows.push_back(std::move(*row));
    return rows;
}

}  // namespace vimo

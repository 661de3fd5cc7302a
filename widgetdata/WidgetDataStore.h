#pragma once

#include "widgetdata/FastingData.h"
#include "widgetdata/FourCirclesWidgetData.h"
#include "widgetdata/NutrientData.h"
#include "widgetdata/VimoFastingMapped.h"
#include "widgetdata/WidgetFood.h"
#include "widgetdata/WidgetSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimo {

class Settings;
class VimoAppMeal;
class VimoDay;
class VimoFasting;
class VimoMeal;
class VimoRecipe;
class WidgetPersistentStore;

// Builds the widgets' data records for the current moment. One is made per
// widget request with that request's freshly read Settings, and dropped when
// the request returns; nothing is cached between requests.
class WidgetDataStore {
public:
    // Queries WidgetPersistentStore::sharedManager(), asked anew at each use.
    explicit WidgetDataStore(std::shared_ptr<Settings> settings);
    // Queries the given store instead; none behaves as a process without a store.
    WidgetDataStore(std::shared_ptr<Settings> settings, std::shared_ptr<WidgetPersistentStore> persistentStore);

    const std::shared_ptr<Settings>& settings() const { return settings_; }
    std::shared_ptr<WidgetPersistentStore> persistentStore() const;

    // Always present; callers still allow for none.
    std::optional<FourCirclesWidgetData> makeFourCirclesData();
    WidgetSettings makeWidgetSettings();
    // Today's day record: the one stored at the start of today exactly.
    std::shared_ptr<VimoDay> fetchTodayDay();

    NutrientData makeNutrientData(const std::shared_ptr<VimoDay>& day, NutrientType type,
                                  const WidgetSettings& settings);

    // The nutrient summed over the day's meals per slot: slots 1 to 4, then
    // every meal of another or no slot.
    std::vector<double> mealSlotTotals(const std::shared_ptr<VimoDay>& day, NutrientType type,
                                       const WidgetSettings& settings);
    // Each total as a fraction of the goal; all 0 for a goal of 0.
    static std::vector<double> mealSlotFractions(const std::vector<double>& totals, double goal);
    // The fractions rescaled so that they add up to value; all 0 when they add up to 0.
    static std::vector<double> scaleMealFractions(const std::vector<double>& fractions, double value);

    // The running fast, else the latest fast of today, else the last earlier
    // one, each as an ended fast or the feeding window after it; the
    // percentages are left at 0 for FourCirclesWidgetData::updatedForDate.
    std::optional<FastingData> makeFastingData();
    // The fasts that have all their values, in the given order.
    static std::vector<VimoFastingMapped> mapFastings(const std::vector<std::shared_ptr<VimoFasting>>& fastings);
    // Ascending by start; fasts that start together end up in the reverse of
    // their given order, so the last one is the first of them given.
    static void sortFastingsByStart(std::vector<VimoFastingMapped>& fastings);

    // --- food-list rows (WidgetDataStoreFoods.cpp)

    // One row per recipe and per food among the newest meals, at the place
    // of its newest meal, newest first; empty when any of those meals lacks
    // its food or its chosen serving.
    std::vector<WidgetFood> makeRecentFoods();
    // Favourite recipes, then favourite foods, each by name.
    std::vector<WidgetFood> makeFavoriteFoods();
    // The favourite foods, except the host app's own "My meal" entries, as
    // one default serving each.
    std::vector<std::shared_ptr<VimoAppMeal>> fetchFavoriteFoodMeals();
    // The emoji line of an empty list, fixed at its first read.
    std::string foodWidgetEmojiPlaceholder();
    std::vector<WidgetFood> makeRecipeFoods(const std::vector<std::shared_ptr<VimoRecipe>>& recipes, bool favorite);
    std::vector<WidgetFood> makeMealFoods(const std::vector<std::shared_ptr<VimoAppMeal>>& meals, bool favorite);
    // Whether meals[index] is of the same stored food as seenMeal, by the
    // food's identifier or its user-food uuid.
    static bool isSameFood(const std::shared_ptr<VimoMeal>& seenMeal,
                           const std::vector<std::shared_ptr<VimoMeal>>& meals, size_t index);

private:
    std::shared_ptr<Settings> settings_;
    // Filled on first read by the food-list rows.
    std::optional<std::string> foodWidgetEmojiPlaceholder_;
    // Set when the store was given at construction.
    std::optional<std::shared_ptr<WidgetPersistentStore>> persistentStore_;
};

}  // namespace vimo

#include "widgets/food/FoodProvider.h"

#include "widgets/food/FoodFaceParts.h"

#include "widgetdata/DateHelpers.h"
#include "widgetdata/HostAppURL.h"
#include "widgetdata/Settings.h"
#include "widgetdata/WidgetDataStore.h"

namespace vimo {
namespace {

// A fresh Settings and store per request, so that what the host app changed
// since the last request shows; both are dropped before the entry is made.
FoodWidgetData loadFoodWidgetData() {
    WidgetDataStore store(Settings::init());
    FoodWidgetData data;
    data.recentFoods = store.makeRecentFoods();
    data.favoriteFoods = store.makeFavoriteFoods();
    data.emojiPlaceholder = store.foodWidgetEmojiPlaceholder();
    return data;
}

std::vector<WidgetFood> placeholderFoods() {
    const platform::Url search = hostAppURL(kFoodSearchPath);
    return {
        {.name = "Egg", .info = "2g Net carbs / egg", .addingURL = search},
        {.name = "Bread", .info = "22g Net carbs / 100g", .isOverGoal = true, .addingURL = search},
        {.name = "Avocado", .info = "2g Net carbs / oz", .addingURL = search},
        {.name = "Chicken", .info = "0.5g Net carbs / 100g", .isMyRecipe = true, .addingURL = search},
        {.name = "Bacon", .info = "12g Net carbs / slice cooked", .addingURL = search},
    };
}

}  // namespace

FoodEntry FoodProvider::placeholder(const platform::TimelineProviderContext&) const {
    const std::vector<WidgetFood> foods = placeholderFoods();
    return FoodEntry{.date = platform::Date::now(),
                     .data = FoodWidgetData{.recentFoods = foods, .favoriteFoods = foods, .emojiPlaceholder = {}},
                     .configuration = FoodListTypeIntent::init()};
}

void FoodProvider::getSnapshot(const std::shared_ptr<FoodListTypeIntent>& configuration,
                               const platform::TimelineProviderContext&,
                               const SnapshotCompletion& completion) const {
    completion(FoodEntry{.date = platform::Date::now(), .data = loadFoodWidgetData(), .configuration = configuration});
}

void FoodProvider::getTimeline(const std::shared_ptr<FoodListTypeIntent>& configuration,
                               const platform::TimelineProviderContext&,
                               const TimelineCompletion& completion) const {
    const platform::Date now = platform::Date::now();
    // The lists only change when the host app logs food, and then it reloads
    // the widgets itself; the daily reload catches the new day's goals.
    platform::Timeline<FoodEntry> timeline{.entries = {},
                                           .policy = platform::TimelineReloadPolicy::after(startOfDay(nextDay(now)))};
    // Moved in, not copied from a list: the entry holds both lists of rows.
    timeline.entries.push_back(FoodEntry{.date = now, .data = loadFoodWidgetData(), .configuration = configuration});
    completion(std::move(timeline));
}

}  // namespace vimo

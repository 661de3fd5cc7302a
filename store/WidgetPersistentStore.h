#pragma once

#include "store/DatastoreUtility.h"

#include "platform/foundation/Date.h"

#include <memory>
#include <optional>
#include <vector>

namespace vimo {

class FavoriteFood;
class VimoDay;
class VimoFasting;
class VimoFoodPresentable;
class VimoMeal;
class VimoRecipe;

// The read queries the widgets ask of the shared store: one fetch each, on the
// main context and the calling thread, with a fixed predicate, order, limit
// and faulting. A failed fetch answers empty (or none for the day); nothing
// here waits for the stores to finish loading.
class WidgetPersistentStore {
public:
    // Made on first use over DatastoreUtility::shared(), which opens the store.
    static std::shared_ptr<WidgetPersistentStore> sharedManager();
    static std::shared_ptr<WidgetPersistentStore> initPersistentService(std::shared_ptr<DatastoreUtility> utility);

    const std::shared_ptr<DatastoreUtility>& datastoreUtility() const { return datastoreUtility_; }
    void setDatastoreUtility(std::shared_ptr<DatastoreUtility> utility) { datastoreUtility_ = std::move(utility); }

    // The day whose stored date is exactly `date` (callers pass the start of
    // a day); none for no date or no such day.
    std::shared_ptr<VimoDay> getDayWithDate(const std::optional<platform::Date>& date);
    // Fasts not marked ended; a fast without the flag is not among them.
    std::vector<std::shared_ptr<VimoFasting>> getNonCompleteFastings();
    // Fasts that start or end within the date's day, or span it, latest end
    // first. The day ends at 23:59:00, so a fast that starts after that
    // belongs to the next day only.
    std::vector<std::shared_ptr<VimoFasting>> getFastingsForDate(platform::Date date);
    // Fasts that ended at or before the start of the date's day.
    std::vector<std::shared_ptr<VimoFasting>> getFastingsBeforeDate(platform::Date date);
    // The first `limit` of those that have a start, latest start first.
    std::vector<std::shared_ptr<VimoFasting>> getLatestFastingsBeforeDate(platform::Date date, int64_t limit);
    // The 50 newest meals of a day, by timestamp, that are not planned and
    // whose food is not removed, fully loaded.
    std::vector<std::shared_ptr<VimoMeal>> fetchRecentMeals();
    // The favourite foods not removed, by name, as detached food records.
    std::vector<std::shared_ptr<VimoFoodPresentable>> fetchFavoriteFoods();
    // The same fetch's stored objects (faults), for a caller that copies them one at a time.
    std::vector<std::shared_ptr<FavoriteFood>> fetchFavoriteFoodObjects();
    // Favourite recipes not added to a day, by name ignoring case, fully loaded.
    std::vector<std::shared_ptr<VimoRecipe>> fetchFavoriteRecipes();

private:
    std::shared_ptr<DatastoreUtility> datastoreUtility_;
};

}  // namespace vimo

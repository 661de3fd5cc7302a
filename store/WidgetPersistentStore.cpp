/*
 * Runs the widgets' read-only fetches against the shared datastore. Each query builds its
 * predicate from the where and both helpers. It passes the entity name, sort keys, an optional
 * limit and a trailing flag to fetchObjectsWithEntityName, then narrows the untyped result with
 * typed. Every query first checks for a datastore utility and answers empty or null without one.
 * Fasting queries cut on day bounds from beginOfDay and endOfDay.
 */
#include "store/WidgetPersistentStore.h"

#include "store/DateUtilities.h"
#include "store/FavoriteFood.h"
#include "store/VimoDay.h"
#include "store/VimoFasting.h"
#include "store/VimoFoodPresentable.h"
#include "store/VimoMeal.h"
#include "store/VimoRecipe.h"

#include "platform/foundation/ProcessState.h"

#include <utility>

namespace vimo {

using platform::store::CompoundPredicate;
using platform::store::Predicate;
using platform::store::PredicatePtr;
using platform::store::SortDescriptor;

namespace {

// Builds a one-argument predicate, with the date filling the format's single %@.
PredicatePtr where(const char* format, platform::Date argument) {
    return Predicate::predicateWithFormat(format, {platform::Value(argument)});
}

// ANDs two predicates; the sub-predicates are moved in, not shared.
PredicatePtr both(PredicatePtr first, PredicatePtr second) {
    return CompoundPredicate::andPredicateWithSubpredicates({std::move(first), std::move(second)});
}

// Keeps only the fetched objects that really are a T, in fetch order, so the result can be shorter
// than the fetch.
template <class T>
std::vector<std::shared_ptr<T>> typed(const DatastoreUtility::Objects& objects) {
    std::vector<std::shared_ptr<T>> out;
    out.reserve(objects.size());
    for (const auto& object : objects)
        if (auto entity = std::dynamic_pointer_cast<T>(object)) out.push_back(std::move(entity));
    return out;
}

}  // namespace

// The holder is heap-allocated and never deleted, so no destructor runs for it during static
// teardown. The lambda builds the store over DatastoreUtility::shared().
std::shared_ptr<WidgetPersistentStore> WidgetPersistentStore::sharedManager() {
    static auto* instance = new platform::SharedInstance<WidgetPersistentStore>;  // never freed
    return instance->get([] { return initPersistentService(DatastoreUtility::shared()); });
}

std::shared_ptr<WidgetPersistentStore> WidgetPersistentStore::initPersistentService(
    std::shared_ptr<DatastoreUtility> utility) {
    // The queries hand out the diary's entity classes, so they must be known
    // before the first fetch; registering again changes nothing.
    registerEntityClasses();
    auto store = std::make_shared<WidgetPersistentStore>();
    store->setDatastoreUtility(std::move(utility));
    return store;
}

std::shared_ptr<VimoDay> WidgetPersistentStore::getDayWithDate(const std::optional<platform::Date>& date) {
    // A missing date and a store with no utility both answer null without fetching.
    if (!date || !datastoreUtility_) return nullptr;
    // Bounding the date from both sides with the same value asks for exact equality, so a day
    // stored at 00:00 is found only when 00:00 is passed.
    auto predicate = both(where("(date >= %@)", *date), where("(date <= %@)", *date));
    auto days = typed<VimoDay>(datastoreUtility_->fetchObjectsWithEntityName(VimoDay::kEntityName, predicate, {},
                                                                              std::nullopt, true));
    // When several days share the date, the first one in fetch order is returned.
    return days.empty() ? nullptr : days.front();
}

std::vector<std::shared_ptr<VimoFasting>> WidgetPersistentStore::getNonCompleteFastings() {
    if (!datastoreUtility_) return {};
    auto predicate = Predicate::predicateWithFormat("(isFastEnded == NO)");
    return typed<VimoFasting>(datastoreUtility_->fetchObjectsWithEntityName(VimoFasting::kEntityName, predicate, {},
                                                                            std::nullopt, true));
}

std::vector<std::shared_ptr<VimoFasting>> WidgetPersistentStore::getFastingsForDate(platform::Date date) {
    if (!datastoreUtility_) return {};
    // Both bounds are taken from the same date, so any time within a day gives the same window.
    platform::Date begin = beginOfDay(date);
    platform::Date end = endOfDay(date);
    auto startsWithin = both(where("(startDate >= %@)", begin), where("(startDate <= %@)", end));
    auto endsWithin = both(where("(endDate >= %@)", begin), where("(endDate <= %@)", end));
    // Catches fasts that cover the whole window. For example, a fast from the evening before to
    // the morning after has its start before the window's end and its end after the window's
    // beginning.
    auto spans = both(where("(startDate <= %@)", end), where("(endDate >= %@)", begin));
    // A fast from 22:00 the day before to 06:00 on the date matches only endsWithin. The OR still
    // lists it once, as one object.
    auto predicate = CompoundPredicate::orPredicateWithSubpredicates({startsWithin, endsWithin, spans});
    return typed<VimoFasting>(datastoreUtility_->fetchObjectsWithEntityName(
        VimoFasting::kEntityName, predicate, {SortDescriptor::sortDescriptorWithKey("endDate", false)}, std::nullopt,
        true));
}

std::vector<std::shared_ptr<VimoFasting>> WidgetPersistentStore::getFastingsBeforeDate(platform::Date date) {
    if (!datastoreUtility_) return {};
    // The cut is the day's beginning, so a fast that ended at 08:00 on the date itself is left
    // out.
    auto predicate = where("(endDate <= %@)", beginOfDay(date));
    return typed<VimoFasting>(datastoreUtility_->fetchObjectsWithEntityName(VimoFasting::kEntityName, predicate, {},
                                                                            std::nullopt, true));
}

std::vector<std::shared_ptr<VimoFasting>> WidgetPersistentStore::getLatestFastingsBeforeDate(platform::Date date,
                                                                                             int64_t limit) {
    if (!datastoreUtility_) return {};
    // Fasts with no start are excluded, since they cannot take a place in the start-date order
    // that the limit applies to.
    auto predicate = both(where("(endDate <= %@)", beginOfDay(date)), Predicate::predicateWithFormat("startDate != nil"));
    // The limit is applied after the newest-start-first sort, so it keeps the most recent fasts.
    return typed<VimoFasting>(datastoreUtility_->fetchObjectsWithEntityName(
        VimoFasting::kEntityName, predicate,
        {SortDescriptor::sortDescriptorWithKey("startDate", false)},
        platform::Number(static_cast<long long>(limit)), true));
}

std::vector<std::shared_ptr<VimoMeal>> WidgetPersistentStore::fetchRecentMeals() {
    if (!datastoreUtility_) return {};
    // Each "== nil OR … == NO" pair treats a missing flag as false, so meals with unset isPlanned
    // or an unset food removal flag are kept.
    auto predicate = Predicate::predicateWithFormat(
        "vimoDay != nil AND timestamp != nil AND (food.isRemoved == nil OR food.isRemoved.boolValue == NO) AND "
        "(isPlanned == nil OR isPlanned.boolValue == NO)");
    // Only the 50 latest timestamps are returned. The trailing false goes with the header's fully
    // loaded meals, while the fetches listed as faults pass true.
    return typed<VimoMeal>(datastoreUtility_->fetchObjectsWithEntityName(
        VimoMeal::kEntityName, predicate, {SortDescriptor::sortDescriptorWithKey("timestamp", false)},
        platform::Number(50), false));
}

std::vector<std::shared_ptr<FavoriteFood>> WidgetPersistentStore::fetchFavoriteFoodObjects() {
    if (!datastoreUtility_) return {};
    // A food whose isRemoved is unset counts as not removed.
    auto predicate = Predicate::predicateWithFormat("isRemoved == nil OR isRemoved.boolValue == NO");
    return typed<FavoriteFood>(datastoreUtility_->fetchObjectsWithEntityName(
        FavoriteFood::kEntityName, predicate, {SortDescriptor::sortDescriptorWithKey("name", true)}, std::nullopt,
        true));
}

std::vector<std::shared_ptr<VimoFoodPresentable>> WidgetPersistentStore::fetchFavoriteFoods() {
    if (!datastoreUtility_) return {};
    auto foods = fetchFavoriteFoodObjects();
    std::vector<std::shared_ptr<VimoFoodPresentable>> records;
    // Each stored food becomes exactly one record, so the output size is known in advance.
    records.reserve(foods.size());
    // Each stored food is let go once copied, so that the two lists are not held whole at once.
    for (auto& food : foods) records.push_back(VimoFoodPresentable::initWithFavoriteFood(std::exchange(food, nullptr)));
    return records;
}

std::vector<std::shared_ptr<VimoRecipe>> WidgetPersistentStore::fetchFavoriteRecipes() {
    if (!datastoreUtility_) return {};
    // Both flags are compared to a value with no nil alternative, so a recipe whose addedToDay or
    // favorite is unset is not returned.
    auto predicate = Predicate::predicateWithFormat("addedToDay.boolValue == NO AND favorite.boolValue == YES");
    // Sorting ignores case, so "apple" and "Banana" come in that order, while a plain sort would
    // put "Banana" first.
    return typed<VimoRecipe>(datastoreUtility_->fetchObjectsWithEntityName(
        VimoRecipe::kEntityName, predicate,
        {SortDescriptor::sortDescriptorWithKey("name", true, SortDescriptor::Comparator::CaseInsensitiveCompare)},
        std::nullopt, false));
}

}  // namespace vimo

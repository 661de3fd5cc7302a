/*
 * Turns the fixture's plain records into managed objects of the host app's model, all inserted
 * into the container's view context and persisted by one save(). The constructor opens the Local
 * and Cloud store files. Each record method then inserts its object, sets only the fields that are
 * present, links it to the day or recipe objects passed in, and applies `extra` last. Recipes are
 * remembered by name as they are written, so meals written afterwards by the same writer can refer
 * to them through `associatedRecipe`.
 */
#include "tests/support/FixtureStoreWriter.h"

#include "store/VimoServingPresentable.h"

#include <stdexcept>

namespace vimo::test {

using namespace platform::store;
using ObjectPtr = FixtureStoreWriter::ObjectPtr;

namespace {

// Writes nothing for an absent value, so the attribute stays unset instead of getting a zero or an
// empty text.
template <class T>
void put(const ObjectPtr& object, const char* key, const std::optional<T>& value) {
    if (value) object->setValue(platform::Value(*value), key);
}

// Each record that has `extra` calls this after its own fields, so a key here replaces what a
// field set, such as a servings text that does not parse.
void putExtra(const ObjectPtr& object, const platform::Dictionary& extra) {
    for (const auto& [key, value] : extra) object->setValue(value, key);
}

// Copies every serving field, absent ones included, onto the store's own serving type, so the JSON
// comes from the store's serving encoder.
std::shared_ptr<VimoServingPresentable> servingRecord(const fixture::Serving& s) {
    auto record = std::make_shared<VimoServingPresentable>();
    record->setCalories(s.calories);
    record->setCarbohydrate(s.carbohydrate);
    record->setFiber(s.fiber);
    record->setSugarAlcohols(s.sugarAlcohols);
    record->setProtein(s.protein);
    record->setFat(s.fat);
    record->setNumberOfUnits(s.numberOfUnits);
    record->setMeasurementDescription(s.measurementDescription);
    record->setServingDescription(s.servingDescription);
    record->setMetricServingAmount(s.metricServingAmount);
    record->setMetricServingUnit(s.metricServingUnit);
    record->setOrderID(s.orderID);
    record->setIdentifier(s.identifier);
    return record;
}

std::string servingJSON(const fixture::Serving& serving) {
    auto json = servingRecord(serving)->toJSONString();
    // A serving that cannot be encoded stops the fixture with an error rather than storing a
    // record without its serving.
    if (!json) throw std::runtime_error("the fixture's serving has no JSON form");
    return *json;
}

std::string servingsJSON(const std::vector<fixture::Serving>& servings) {
    VimoServingList list;
    for (const auto& serving : servings) list.push_back(servingRecord(serving));
    // All servings become one JSON array text, in the order given.
    auto json = VimoServingPresentable::createJSONFromServingsArray(list);
    if (!json) throw std::runtime_error("the fixture's servings have no JSON form");
    return *json;
}

}  // namespace

FixtureStoreWriter::FixtureStoreWriter(const std::filesystem::path& momd, const std::filesystem::path& documents) {
    auto model = ManagedObjectModel::initWithContentsOfURL(momd);
    if (!model) throw std::runtime_error("cannot read the data model " + momd.string());
    // The stem names both files: "VimoModel.momd" gives "VimoModelLocal.sqlite" for the "Local"
    // configuration and "VimoModel.sqlite" for "Cloud".
    std::string name = momd.stem().string();
    container_ = PersistentContainer::persistentContainerWithName(name, model);

    // The container may have no Documents folder yet; an existing one is left as it is, and
    // std::filesystem::filesystem_error is thrown when the folder cannot be made.
    std::filesystem::create_directories(documents);
    auto local = PersistentStoreDescription::persistentStoreDescriptionWithURL(documents / (name + "Local.sqlite"));
    local->setConfiguration("Local");
    auto cloud = PersistentStoreDescription::persistentStoreDescriptionWithURL(documents / (name + ".sqlite"));
    cloud->setConfiguration("Cloud");
    container_->setPersistentStoreDescriptions({local, cloud});

    std::string failure;
    container_->loadPersistentStoresWithCompletionHandler(
        [&failure](const PersistentStoreDescription&, const StoreError* error) {
            // Each store reports through this handler; when both fail, only the later description
            // is kept.
            if (error) failure = error->description();
        });
    if (!failure.empty()) throw std::runtime_error("cannot open the fixture's store: " + failure);
}

ObjectPtr FixtureStoreWriter::insert(const std::string& entity) {
    // Objects exist only in the view context until save(); nothing reaches the files before then.
    return container_->viewContext()->insertNewObjectForEntityForName(entity);
}

ObjectPtr FixtureStoreWriter::day(platform::Date date, const fixture::Day& values) {
    auto day = insert("VimoDay");
    day->setValue(date, "date");
    put(day, "currentCalories", values.currentCalories);
    put(day, "currentNetCarbs", values.currentNetCarbs);
    put(day, "currentProteins", values.currentProteins);
    put(day, "currentFat", values.currentFat);
    put(day, "currentWater", values.currentWater);
    put(day, "caloriesGoal", values.caloriesGoal);
    put(day, "netCarbsGoal", values.netCarbsGoal);
    put(day, "proteinGoal", values.proteinGoal);
    put(day, "fatGoal", values.fatGoal);
    put(day, "waterGoal", values.waterGoal);
    // The weight is a separate object with the day's date, tied to the day through "weight";
    // without weightKg no weight object is made.
    if (values.weightKg) {
        auto weight = insert("VimoWeight");
        weight->setValue(*values.weightKg, "kg");
        weight->setValue(date, "date");
        day->setRelatedObject(weight, "weight");
    }
    putExtra(day, values.extra);
    return day;
}

ObjectPtr FixtureStoreWriter::food(const std::string& entity, const fixture::Food& values) {
    auto food = insert(entity);
    put(food, "name", values.name);
    put(food, "brandName", values.brandName);
    put(food, "foodDescription", values.foodDescription);
    put(food, "isRemoved", values.isRemoved);
    put(food, "isDrink", values.isDrink);
    // An empty list leaves "servingsJSON" unset altogether rather than writing an empty array.
    if (!values.servings.empty()) food->setValue(servingsJSON(values.servings), "servingsJSON");
    if (values.defaultServing) food->setValue(servingJSON(*values.defaultServing), "defaultServingJSON");
    put(food, "uuid", values.uuid);
    putExtra(food, values.extra);
    return food;
}

ObjectPtr FixtureStoreWriter::meal(const fixture::Meal& values, std::optional<platform::Date> timestamp,
                                   const ObjectPtr& day, const ObjectPtr& ingredientOf, const ObjectPtr& eatenFrom) {
    auto meal = insert("VimoMeal");
    // Every meal gets its own new food object, so two meals of the same food become two "VimoFood"
    // objects.
    if (values.food) meal->setRelatedObject(food("VimoFood", *values.food), "food");
    put(meal, "dailyBreakdown", values.slot);
    put(meal, "timestamp", timestamp);
    if (values.serving) meal->setValue(servingJSON(*values.serving), "chosenServingJSON");
    put(meal, "servingQuantity", values.quantity);
    put(meal, "isPlanned", values.isPlanned);
    put(meal, "uuid", values.uuid);
    if (day) meal->setRelatedObject(day, "vimoDay");
    if (ingredientOf) meal->setRelatedObject(ingredientOf, "recipe");
    // An explicit `eatenFrom` takes precedence; `associatedRecipe` is looked up by name only
    // without it.
    if (eatenFrom) {
        meal->setRelatedObject(eatenFrom, "associatedRecipe");
    } else if (values.associatedRecipe) {
        auto recipe = recipes_.find(*values.associatedRecipe);
        // Only recipes written through this writer can be found, and the meal object is already
        // inserted when this throws.
        if (recipe == recipes_.end())
            throw std::invalid_argument("no recipe named \"" + *values.associatedRecipe + "\" in this write");
        meal->setRelatedObject(recipe->second, "associatedRecipe");
    }
    putExtra(meal, values.extra);
    return meal;
}

ObjectPtr FixtureStoreWriter::exercise(const fixture::Exercise& values, const ObjectPtr& day) {
    auto exercise = insert("VimoExercise");
    put(exercise, "name", values.name);
    put(exercise, "customExercise", values.customExercise);
    put(exercise, "fromHK", values.fromHK);
    put(exercise, "fromFitbit", values.fromFitbit);
    put(exercise, "unitEnum", values.unitEnum);
    put(exercise, "coeff", values.coeff);
    put(exercise, "met", values.met);
    // The session is always made and linked, even when all four of its fields are absent;
    // exercises take no `extra`.
    auto session = insert("VimoExerciseSession");
    put(session, "customKcalValue", values.customKcalValue);
    put(session, "unitValue", values.unitValue);
    put(session, "time", values.time);
    put(session, "choosenSubUnitEnum", values.choosenSubUnitEnum);
    exercise->setRelatedObject(session, "session");
    if (day) exercise->setRelatedObject(day, "vimoDay");
    return exercise;
}

ObjectPtr FixtureStoreWriter::fast(const fixture::Fast& values, std::optional<platform::Date> start,
                                   std::optional<platform::Date> end) {
    auto fast = insert("VimoFasting");
    // The caller passes the dates already resolved; an absent one leaves its attribute unset.
    put(fast, "startDate", start);
    put(fast, "endDate", end);
    put(fast, "fastGoal", values.goal);
    put(fast, "isFastEnded", values.isFastEnded);
    put(fast, "isFastTrackingEnded", values.isFastTrackingEnded);
    put(fast, "isRemoved", values.isRemoved);
    put(fast, "startDateOffset", values.startDateOffset);
    put(fast, "endDateOffset", values.endDateOffset);
    put(fast, "fastType", values.fastType);
    put(fast, "uuid", values.uuid);
    putExtra(fast, values.extra);
    return fast;
}

ObjectPtr FixtureStoreWriter::favoriteFood(const fixture::Food& values) { return food("FavoriteFood", values); }

ObjectPtr FixtureStoreWriter::recipe(const fixture::Recipe& values) {
    auto recipe = insert("VimoRecipe");
    put(recipe, "name", values.name);
    put(recipe, "favorite", values.favorite);
    put(recipe, "addedToDay", values.addedToDay);
    put(recipe, "portionCount", values.portionCount);
    put(recipe, "eatenServingQuantity", values.eatenServingQuantity);
    put(recipe, "servingName", values.servingName);
    put(recipe, "uuid", values.uuid);
    putExtra(recipe, values.extra);
    // A recipe without a name cannot be found by meals; a second recipe of the same name replaces
    // the first in the lookup.
    if (values.name) recipes_[*values.name] = recipe;
    return recipe;
}

void FixtureStoreWriter::save() {
    try {
        container_->viewContext()->save();
    } catch (const StoreError& error) {
        throw std::runtime_error("cannot save the fixture's store: " + error.description());
    }
}

}  // namespace vimo::test

/*
 * Collects fixture records in memory, reading each record's text dates as it is added, and turns
 * them on write() into store objects, a settings property list and user defaults. Days live in a
 * deque, so the DayRecords reference that day() returns stays valid while later days are added.
 * writeStore() makes a fresh FixtureStoreWriter for every write and writes recipes, days, loose
 * meals, fasts and favourite foods in that order with one save. It then marks the days written and
 * empties the other pending lists, so a later write() adds only what came after.
 */
#include "tests/support/AppGroupFixture.h"

#include "tests/support/FixtureStoreWriter.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/objectstore/PersistentStoreCoordinator.h"

#include <stdexcept>

namespace vimo::test {

namespace {

// An absent `when` stays absent and leaves the attribute NULL; `day` is passed on so that a bare
// time such as "08:30" lands on that day instead of today.
std::optional<platform::Date> resolve(const std::optional<When>& when, std::optional<platform::Date> day = {}) {
    if (!when) return std::nullopt;
    return when->resolve(day);
}

// The first call creates the dictionary even when `values` is empty, so settings({}) alone still
// makes write() produce an empty file; a repeated key takes the later value.
void merge(std::optional<platform::Dictionary>& into, const platform::Dictionary& values) {
    if (!into) into.emplace();
    for (const auto& [key, value] : values) (*into)[key] = value;
}

}  // namespace

AppGroupFixture::DayRecords& AppGroupFixture::DayRecords::meal(fixture::Meal meal) {
    // Once writeStore() has stored this day, every later write skips it, so a meal added now would
    // never reach the store.
    if (written_) throw std::logic_error("a written day takes no further meals");
    auto timestamp = resolve(meal.at, date_);
    meals_.push_back({std::move(meal), timestamp});
    return *this;
}

AppGroupFixture::DayRecords& AppGroupFixture::DayRecords::exercise(fixture::Exercise exercise) {
    if (written_) throw std::logic_error("a written day takes no further exercises");
    exercises_.push_back(std::move(exercise));
    return *this;
}

AppGroupFixture::AppGroupFixture(InfoPlist info)
    : bundle_(info),
      groupIdentifier_(info.appGroupIdentifier.value_or("group.com.vimo.widgets")),
      modelName_(info.dataModelName.value_or("VimoModel")) {}

// The shared store adds its files asynchronously; removing the container under
// an addition still running would make it fail, and that failure stops the process.
AppGroupFixture::~AppGroupFixture() { platform::store::PersistentStoreCoordinator::waitForAllAdditionsInProcess(); }

AppGroupFixture::DayRecords& AppGroupFixture::day(const When& date, fixture::Day values) {
    DayRecords& day = days_.emplace_back();
    day.date_ = date.resolve();
    day.values_ = std::move(values);
    return day;
}

AppGroupFixture& AppGroupFixture::meal(fixture::Meal meal) {
    // With no day, a bare time is read on today's date as of this call.
    auto timestamp = resolve(meal.at);
    meals_.push_back({std::move(meal), timestamp});
    return *this;
}

AppGroupFixture& AppGroupFixture::fast(fixture::Fast fast) {
    auto start = resolve(fast.start);
    auto end = resolve(fast.end);
    fasts_.push_back({std::move(fast), start, end});
    return *this;
}

AppGroupFixture& AppGroupFixture::favoriteFood(fixture::Food food) {
    favoriteFoods_.push_back(std::move(food));
    return *this;
}

AppGroupFixture& AppGroupFixture::recipe(fixture::Recipe recipe) {
    TimedRecipe timed;
    for (fixture::Meal& meal : recipe.ingredients) {
        auto timestamp = resolve(meal.at);
        timed.ingredients.push_back({std::move(meal), timestamp});
    }
    // The ingredients were moved into `timed`, so the stored recipe keeps none and the writer sees
    // them only through `timed.ingredients`.
    recipe.ingredients.clear();
    timed.recipe = std::move(recipe);
    recipes_.push_back(std::move(timed));
    return *this;
}

AppGroupFixture& AppGroupFixture::settings(const platform::Dictionary& values) {
    merge(settings_, values);
    return *this;
}

AppGroupFixture& AppGroupFixture::userDefaults(const platform::Dictionary& values) {
    merge(userDefaults_, values);
    return *this;
}

void AppGroupFixture::write() {
    writeStore();
    // Written after the store, and only once settings() or userDefaults() has been called; each
    // write gives the file the whole merged dictionary again.
    if (settings_ && !platform::PropertyList::writeFile(settingsFile(), platform::Value(*settings_)))
        throw std::runtime_error("cannot write " + settingsFile().string());
    if (userDefaults_) groups_.writeUserDefaults(*userDefaults_, groupIdentifier_);
}

void AppGroupFixture::writeStore() {
    auto momd = platform::Bundle::mainBundle()->pathForResource(modelName_, "momd");
    if (!momd) throw std::runtime_error("the test bundle has no " + modelName_ + ".momd");
    // The writer closes the files when it goes, before anything reads them.
    FixtureStoreWriter writer(*momd, documents());

    // Recipes first, so that the meals eaten from them find them by name.
    for (const TimedRecipe& timed : recipes_) {
        auto recipe = writer.recipe(timed.recipe);
        for (const TimedMeal& ingredient : timed.ingredients)
            writer.meal(ingredient.meal, ingredient.timestamp, nullptr, recipe);
    }
    for (DayRecords& records : days_) {
        // Days stored by an earlier write() stay in days_ for their references but are not
        // inserted again.
        if (records.written_) continue;
        auto day = writer.day(records.date_, records.values_);
        for (const TimedMeal& meal : records.meals_) writer.meal(meal.meal, meal.timestamp, day, nullptr);
        for (const fixture::Exercise& exercise : records.exercises_) writer.exercise(exercise, day);
    }
    for (const TimedMeal& meal : meals_) writer.meal(meal.meal, meal.timestamp, nullptr, nullptr);
    for (const TimedFast& fast : fasts_) writer.fast(fast.fast, fast.start, fast.end);
    for (const fixture::Food& food : favoriteFoods_) writer.favoriteFood(food);
    writer.save();

    // Reached only after save() succeeds; if anything above throws, every pending record stays and
    // the next write() tries it again.
    for (DayRecords& records : days_) records.written_ = true;
    recipes_.clear();
    meals_.clear();
    fasts_.clear();
    favoriteFoods_.clear();
}

}  // namespace vimo::test

#pragma once

#include "tests/support/FixtureRecords.h"

#include "platform/foundation/Date.h"
#include "platform/objectstore/PersistentContainer.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace vimo::test {

// Writes fixture records into the host app's two store files, as the host app
// would: inserts in a main context and one save. The files stay closed
// outside the writer's life, so the code under test opens them afresh.
class FixtureStoreWriter {
public:
    using ObjectPtr = platform::store::ManagedObjectPtr;

    // "<documents>/<model>Local.sqlite" and "<documents>/<model>.sqlite", made
    // when missing. Throws std::runtime_error when they cannot be opened.
    FixtureStoreWriter(const std::filesystem::path& momd, const std::filesystem::path& documents);

    ObjectPtr day(platform::Date date, const fixture::Day& values);
    // `day` and `ingredientOf` may be none. The recipe it was eaten from is
    // `eatenFrom` when given, else the one named by its `associatedRecipe`,
    // looked up among the recipes written before (std::invalid_argument when
    // missing; the last written of that name).
    ObjectPtr meal(const fixture::Meal& meal, std::optional<platform::Date> timestamp, const ObjectPtr& day,
                   const ObjectPtr& ingredientOf, const ObjectPtr& eatenFrom = nullptr);
    ObjectPtr exercise(const fixture::Exercise& exercise, const ObjectPtr& day);
    ObjectPtr fast(const fixture::Fast& fast, std::optional<platform::Date> start, std::optional<platform::Date> end);
    ObjectPtr favoriteFood(const fixture::Food& food);
    ObjectPtr recipe(const fixture::Recipe& recipe);

    // Throws std::runtime_error when the save fails.
    void save();

private:
    ObjectPtr insert(const std::string& entity);
    ObjectPtr food(const std::string& entity, const fixture::Food& food);

    std::shared_ptr<platform::store::PersistentContainer> container_;
    std::map<std::string, ObjectPtr> recipes_;
};

}  // namespace vimo::test

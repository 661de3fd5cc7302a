// Predicate format texts, parsed against a small diary model and run as a
// count: every text either fails as the request's own error or gives SQL
// that the store can execute.
#include "FuzzSupport.h"

#include "platform/objectstore/PersistentContainer.h"
#include "platform/objectstore/Predicate.h"

#include <cstdlib>

using namespace platform;
using namespace platform::store;

namespace {

// Every attribute type, a to-one step (a join) and a to-many step (an error).
const char* const kModelJSON = R"({
  "name": "Diary",
  "entities": [
    {"name": "Day",
     "attributes": [{"name": "date", "type": "date"}, {"name": "waterGoal", "type": "float"},
                    {"name": "note", "type": "string"}],
     "relationships": [{"name": "meals", "destination": "Meal", "inverse": "day", "toMany": true}]},
    {"name": "Meal",
     "attributes": [{"name": "name", "type": "string"}, {"name": "carbs", "type": "double"},
                    {"name": "servings", "type": "integer32"}, {"name": "order", "type": "integer16"},
                    {"name": "energy", "type": "integer64"}, {"name": "price", "type": "decimal"},
                    {"name": "eaten", "type": "date"}, {"name": "isFavorite", "type": "boolean"},
                    {"name": "photo", "type": "binary"}, {"name": "code", "type": "uuid"}],
     "relationships": [{"name": "day", "destination": "Day", "inverse": "meals"}]}
  ]
})";

// Taken in order by %@, %K, %d and %f; the texts double as key paths for %K.
const std::vector<Value> kArguments = {
    "name", 3, 2.5, Date(86400), true, nullptr, "day.date", Data{1, 2, 3}, "Tea", -1,
};

// Each distinct statement stays prepared on its connection, so a long run
// would keep thousands; a fresh store now and then keeps memory flat.
constexpr int kRunsPerStore = 1000;

PersistentContainerPtr makeContainer() {
    static auto model = ManagedObjectModel::fromJSON(kModelJSON);
    auto container = PersistentContainer::persistentContainerWithName("Diary", model);
    auto memory = PersistentStoreDescription::persistentStoreDescriptionWithURL("/dev/null");
    memory->setType(NSInMemoryStoreType);
    container->setPersistentStoreDescriptions({memory});
    container->loadPersistentStoresWithCompletionHandler([](const PersistentStoreDescription&, const StoreError* error) {
        if (error) vimo::fuzz::fail("the in-memory store does not load");
    });
    return container;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vimo::fuzz::silenceSystemLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PersistentContainerPtr container;
    static int runs = 0;
    if (!container || ++runs % kRunsPerStore == 0) container = makeContainer();

    auto predicate = Predicate::predicateWithFormat(vimo::fuzz::text(data, size), kArguments);
    if (!predicate->isValid()) return 0;
    predicate->predicateFormat();

    auto request = FetchRequest::fetchRequestWithEntityName("Meal");
    request.predicate = predicate;
    try {
        container->viewContext()->countForFetchRequest(request);
    } catch (const StoreError& error) {
        // Unknown keys and constants that do not fit are the request's own
        // errors; SQL that SQLite rejects is a fault of the query builder.
        if (error.is(StoreErrorCode::SQLite))
            vimo::fuzz::fail("a parsed predicate gave SQL that does not run");
    }
    return 0;
}

/*
 * Builds test fixtures over the object-store container. A shared model is parsed once from JSON,
 * and TestStore loads that model either into one in-memory store or into two SQLite stores split
 * by configuration, then inserts objects and fetches sorted attribute texts through the
 * container's view context. The two free helpers serve tests of store loading: one records each
 * store's completion report under a mutex, the other prepares a container whose stores are added
 * asynchronously and leaves it unloaded, so the caller chooses when to load.
 */
#include "TestStore.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::store;

namespace vimo::test {

const char* const kTestModelJSON = R"({
  "name": "Library",
  "configurations": {"Local": ["Note"], "Cloud": ["Shelf", "Book", "Author", "Tag"]},
  "entities": [
    {"name": "Shelf",
     "attributes": [{"name": "name", "type": "string"}, {"name": "position", "type": "integer32"},
                    {"name": "archived", "type": "boolean"}, {"name": "opened", "type": "date"},
                    {"name": "width", "type": "double", "default": 1.5}],
     "relationships": [{"name": "books", "destination": "Book", "inverse": "shelf", "toMany": true, "deleteRule": "cascade"}],
     "indexes": [{"name": "byName", "elements": ["name"]}]},
    {"name": "Book",
     "attributes": [{"name": "title", "type": "string", "optional": false}, {"name": "pages", "type": "integer64"},
                    {"name": "rating", "type": "float"}, {"name": "isRead", "type": "boolean"},
                    {"name": "published", "type": "date"}, {"name": "cover", "type": "binary"},
                    {"name": "code", "type": "uuid"}, {"name": "order", "type": "integer16"}],
     "relationships": [{"name": "shelf", "destination": "Shelf", "inverse": "books"},
                       {"name": "author", "destination": "Author", "inverse": "books"},
                       {"name": "tags", "destination": "Tag", "inverse": "books", "toMany": true}],
     "indexes": [{"name": "byTitle", "elements": ["title"]}]},
    {"name": "Author",
     "attributes": [{"name": "name", "type": "string"}],
     "relationships": [{"name": "books", "destination": "Book", "inverse": "author", "toMany": true}]},
    {"name": "Tag",
     "attributes": [{"name": "label", "type": "string"}],
     "relationships": [{"name": "books", "destination": "Book", "inverse": "tags", "toMany": true}]},
    {"name": "Note", "attributes": [{"name": "text", "type": "string"}]}
  ]
})";

std::shared_ptr<const ManagedObjectModel> testModel() {
    // A function-local static is initialised once, on the first call, so every caller and every
    // container built from it shares the same model object.
    static auto model = ManagedObjectModel::fromJSON(kTestModelJSON);
    return model;
}

namespace {
void load(const PersistentContainerPtr& container) {
    container->loadPersistentStoresWithCompletionHandler([](const PersistentStoreDescription&, const StoreError* error) {
        // The ASSERT only returns from this handler, not from the constructor. Its streamed
        // message is evaluated only when the assertion fails, so error is dereferenced only when
        // it is non-null.
        ASSERT_EQ(error, nullptr) << error->description();
    });
}
}  // namespace

TestStore::TestStore() : container(PersistentContainer::persistentContainerWithName("Library", testModel())) {
    // A description needs a URL even when its type is set to the in-memory store on the next line.
    auto memory = PersistentStoreDescription::persistentStoreDescriptionWithURL("/dev/null");
    memory->setType(NSInMemoryStoreType);
    container->setPersistentStoreDescriptions({memory});
    load(container);
}

TestStore::TestStore(const std::filesystem::path& folder)
    : container(PersistentContainer::persistentContainerWithName("Library", testModel())) {
    // Each store is restricted to one configuration, so Note objects land in Local.sqlite and
    // Shelf, Book, Author and Tag objects land in Cloud.sqlite.
    auto local = PersistentStoreDescription::persistentStoreDescriptionWithURL(folder / "Local.sqlite");
    local->setConfiguration("Local");
    auto cloud = PersistentStoreDescription::persistentStoreDescriptionWithURL(folder / "Cloud.sqlite");
    cloud->setConfiguration("Cloud");
    container->setPersistentStoreDescriptions({local, cloud});
    load(container);
}

// Values are set in the given order, so a key that appears twice keeps its last value. No save is
// made here; the object stays pending in the view context.
ManagedObjectPtr TestStore::insert(const std::string& entity, const std::vector<std::pair<std::string, Value>>& values) {
    auto object = context()->insertNewObjectForEntityForName(entity);
    for (const auto& [key, value] : values) object->setValue(value, key);
    return object;
}

std::vector<std::string> TestStore::texts(const std::string& entity, const PredicatePtr& predicate,
                                          const std::string& key, const std::string& sortKey) {
    // The sort is ascending on sortKey. A fetched object whose attribute has no string gives
    // "<nil>", so an unset title still takes its place in the list.
    auto request = FetchRequest::fetchRequestWithEntityName(entity);
    request.predicate = predicate;
    request.sortDescriptors = {SortDescriptor::sortDescriptorWithKey(sortKey, true)};
    std::vector<std::string> out;
    for (const auto& object : context()->executeFetchRequest(request))
        out.push_back(object->stringForKey(key).value_or("<nil>"));
    return out;
}

// The lock is needed because, with asynchronous store addition, the handler can run on other
// threads. Reports are appended in the order the handlers run, with "" standing for no error.
void loadRecording(const PersistentContainerPtr& container, const std::shared_ptr<LoadOutcome>& outcome) {
    container->loadPersistentStoresWithCompletionHandler([outcome](const PersistentStoreDescription& d, const StoreError* e) {
        std::lock_guard lock(outcome->mutex);
        outcome->reports.emplace_back(d.configuration(), e ? e->message() : "");
    });
}

// The container is returned unloaded; loading it, for example with loadRecording, is left to the
// caller.
PersistentContainerPtr asynchronousLibrary(const std::filesystem::path& dir) {
    auto container = PersistentContainer::persistentContainerWithName("Library", testModel());
    std::vector<PersistentStoreDescriptionPtr> descriptions;
    for (const char* configuration : {"Local", "Cloud"}) {
        auto d = PersistentStoreDescription::persistentStoreDescriptionWithURL(dir / (std::string(configuration) + ".sqlite"));
        d->setConfiguration(configuration);
        d->setShouldAddStoreAsynchronously(true);
        descriptions.push_back(d);
    }
    container->setPersistentStoreDescriptions(descriptions);
    return container;
}

}  // namespace vimo::test

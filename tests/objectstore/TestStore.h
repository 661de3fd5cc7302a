#pragma once

#include "platform/objectstore/PersistentContainer.h"
#include "platform/objectstore/StoreError.h"

#include <ostream>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
// Readable values in test failures.
inline void PrintTo(const Value& value, std::ostream* out) { *out << store::describe(value); }
}  // namespace platform

namespace vimo::test {

// A small model that exercises every attribute type and relationship shape:
// Shelf 1—n Book (cascade), Author 1—n Book (nullify), Book n—m Tag, and Note
// alone in the "Local" configuration (everything else is "Cloud").
std::shared_ptr<const platform::store::ManagedObjectModel> testModel();
extern const char* const kTestModelJSON;

// A loaded container of the test model: in memory, or the two stores
// "Local.sqlite" and "Cloud.sqlite" in a folder.
struct TestStore {
    TestStore();  // in memory
    explicit TestStore(const std::filesystem::path& folder);

    platform::store::ManagedObjectContextPtr context() const { return container->viewContext(); }
    platform::store::ManagedObjectPtr insert(const std::string& entity,
                                             const std::vector<std::pair<std::string, platform::Value>>& values);
    // Fetches everything matching, sorted by `sortKey`, and returns one attribute's texts.
    std::vector<std::string> texts(const std::string& entity, const platform::store::PredicatePtr& predicate,
                                   const std::string& key, const std::string& sortKey);

    platform::store::PersistentContainerPtr container;
};

// What each store addition of a container reported: its configuration and
// the error's message ("" for success).
struct LoadOutcome {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> reports;
};
void loadRecording(const platform::store::PersistentContainerPtr& container, const std::shared_ptr<LoadOutcome>& outcome);

// A container whose "Local" and "Cloud" stores, in `dir`, are added asynchronously.
platform::store::PersistentContainerPtr asynchronousLibrary(const std::filesystem::path& dir);

}  // namespace vimo::test

#pragma once

#include "store/DatastoreUtility.h"
#include "tests/support/TestBundle.h"

#include "platform/foundation/SystemLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vimo::test {

// A Pellora bundle and an empty app-group container for each test.
class DatastoreTest : public ::testing::Test {
protected:
    // The simulated services are process-wide; a test that changes them must
    // not change the next one when all run in one process.
    void TearDown() override;
    std::shared_ptr<DatastoreUtility> open() { return DatastoreUtility::initInMemoryStore(false); }
    std::filesystem::path documents() const { return groups.container() / "Documents"; }
    platform::store::PredicatePtr where(const char* format, std::vector<platform::Value> arguments = {}) {
        return platform::store::Predicate::predicateWithFormat(format, std::move(arguments));
    }
    // Inserts fasts with startDate 0, 1, 2, … in the main context and saves.
    void insertFasts(DatastoreUtility& store, int count) {
        for (int i = 0; i < count; ++i)
            store.insertNewObjectWithEntityName("VimoFasting", [i](const auto& fast) {
                fast->setValue(platform::Date(i), "startDate");
            });
        store.saveContext();
    }

    TestAppGroups groups;
    TestBundle bundle;
};

// A bundle whose model "Strict" has one entity, Item, with a required name:
// saving an Item without one fails.
std::filesystem::path strictModelFolder(const std::filesystem::path& parent);

}  // namespace vimo::test

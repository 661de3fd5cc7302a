#pragma once

#include "store/WidgetPersistentStore.h"
#include "tests/support/AppGroupFixture.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vimo::test {

// An app-group container written by the fixture builder, in Berlin on
// 5 March 2026 at 10:00, and the widget queries over a freshly opened store.
class WidgetQueriesTest : public ::testing::Test {
protected:
    // Opens the store as written so far, through its own utility rather than
    // the process-wide one, so that every case sees only its own container.
    std::shared_ptr<WidgetPersistentStore> queries() {
        f.write();
        return WidgetPersistentStore::initPersistentService(DatastoreUtility::initInMemoryStore(false));
    }

    // The fixture reads its dates in the zone, so the zone comes first.
    platform::ScopedTimeZone zone{"Europe/Berlin"};
    platform::ScopedClock clock{localDate("2026-03-05 10:00")};
    AppGroupFixture f;
};

// The uuids of the results, in order ("?" for none).
template <class Entity>
std::vector<std::string> uuids(const std::vector<std::shared_ptr<Entity>>& entities) {
    std::vector<std::string> out;
    for (const auto& entity : entities) out.push_back(entity ? entity->uuid().value_or("?") : "?");
    return out;
}

}  // namespace vimo::test

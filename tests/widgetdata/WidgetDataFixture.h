#pragma once

#include "widgetdata/WidgetDataStore.h"

#include "tests/support/AppGroupFixture.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/TimeZone.h"

#include <gtest/gtest.h>

namespace vimo::test {

// A builder over the container as written so far: its own store connection,
// its own freshly read Settings and the shared preferences reading its user
// defaults afresh, so that each case of a table sees only its own container
// as it is now.
WidgetDataStore openBuilder(AppGroupFixture& fixture);

// Berlin on 5 March 2026 at 10:00, with a container for the test. The zone
// comes first because the fixture reads its dates in it.
class WidgetDataTest : public ::testing::Test {
protected:
    platform::ScopedTimeZone zone{"Europe/Berlin"};
    platform::ScopedClock clock{localDate("2026-03-05 10:00")};
    AppGroupFixture f;
};

}  // namespace vimo::test

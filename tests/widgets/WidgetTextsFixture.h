#pragma once

#include "widgetdata/FourCirclesWidgetData.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/TimeZone.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vimo::test {

// Berlin on 5 March 2026 at 10:00 on an en_US device, with the user's
// language chosen in the app group. The default bundle's tables hold only the
// keys that take a number, written "key(n)"; every other key reads as itself,
// so the texts show which keys were chosen.
class WidgetTextsTest : public ::testing::Test {
protected:
    explicit WidgetTextsTest(const std::vector<std::filesystem::path>& resources = {testResources() /
                                                                                     "WidgetTextsBundle"});

    // The user's language; read afresh on the next lookup.
    void useLanguage(const std::string& code);

    platform::ScopedTimeZone zone_{"Europe/Berlin"};
    platform::ScopedClock clock_;
    platform::ScopedLocale device_{"en_US"};
    TestAppGroups groups_;
    TestBundle bundle_;
};

// The shipped string tables, for the wording and plural forms of real languages.
class ShippedTextsTest : public WidgetTextsTest {
protected:
    ShippedTextsTest() : WidgetTextsTest(programResourceFolders()) {}
};

// A record for the moment the fixture's clock shows, with the given water.
FourCirclesWidgetData waterRecord(WaterUnit unit, std::optional<WaterData> water);

}  // namespace vimo::test

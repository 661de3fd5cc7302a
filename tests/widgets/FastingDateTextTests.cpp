#include "widgets/common/FastingDateText.h"

#include "tests/widgets/WidgetTextsFixture.h"

#include "tests/support/LocalTime.h"

namespace vimo::test {
namespace {

// A German device writes "5. März" and "08:30", free of narrow spaces; the day
// words come from the user's tables, which echo their keys.
class FastingDateText : public WidgetTextsTest {
protected:
    platform::ScopedLocale germanDevice_{"de_DE"};
};

TEST_F(FastingDateText, DayAndTimeInTheDeviceZoneOrTheFastsOwn) {
    const platform::Date now = localDate("2026-03-05 10:00");
    const platform::Date yesterday = localDate("2026-03-04 10:00");
    struct Case {
        const char* name;
        const char* date;
        float offset;  // Berlin is at +1 in March
        platform::Date reference;
        const char* expected;
    };
    const Case cases[] = {
        {"the device's zone, today", "2026-03-05 08:30", 1, now, "today, 08:30"},
        {"the device's zone, yesterday", "2026-03-04 20:00", 1, now, "yesterday, 20:00"},
        {"day words only while the reference is today", "2026-03-05 08:30", 1, yesterday, "5. März, 08:30"},
        {"further back: the date", "2026-03-01 08:30", 1, now, "1. März, 08:30"},
        // 22:30 in Berlin is 01:30 on the next day three hours further east.
        {"three hours east", "2026-03-05 22:30", 4, yesterday, "tomorrow, 01:30 GMT+4"},
        {"GMT itself", "2026-03-05 08:30", 0, now, "today, 07:30 GMT+0"},
        {"west of GMT", "2026-03-05 08:30", -5, now, "today, 02:30 GMT-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fastingDateText(localDate(c.date), c.offset, c.reference), c.expected);
    }
}

}  // namespace
}  // namespace vimo::test

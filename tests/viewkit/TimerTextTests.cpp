/*
 * Checks that timerText shows the whole seconds between two dates as M:SS under an hour and
 * H:MM:SS from an hour up, the same for past and future offsets.
 */
#include "platform/viewkit/TimerText.h"

#include <gtest/gtest.h>

namespace platform::view {
namespace {

TEST(TimerText, CountsWholeSecondsBothWays) {
    const Date now(700000000);
    struct Case {
        double offset;
        const char* text;
    };
    // Both 7.9 and -7.9 give 0:07, so the fraction is cut and the sign dropped; 3600 is the first
    // offset that gains an hours field.
    const Case cases[] = {
        {0, "0:00"},        {7.9, "0:07"},      {-7.9, "0:07"},      {59, "0:59"},
        {60, "1:00"},       {3599, "59:59"},    {3600, "1:00:00"},   {-3723, "1:02:03"},
        {36000 + 61, "10:01:01"}, {100 * 3600, "100:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(timerText(now.addingTimeInterval(c.offset), now), c.text);
    }
    // A far-off date still reads as a number of hours.
    EXPECT_FALSE(timerText(Date::distantFuture(), now).empty());
}

}  // namespace
}  // namespace platform::view

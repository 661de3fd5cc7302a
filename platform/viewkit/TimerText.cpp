/*
 * Formats the absolute gap between a timer's date and now as whole seconds, split into hours,
 * minutes and seconds, leaving out the hour field under an hour.
 */
#include "TimerText.h"

#include <cmath>
#include <cstdio>

namespace platform::view {

std::string timerText(Date date, Date now) {
    double interval = std::abs(date.timeIntervalSince(now));
    // Far-off dates (distantFuture) would overflow the integer below.
    long long total = interval < 1e15 ? static_cast<long long>(interval) : 999999999999999LL;
    // 3723 seconds splits into 1, 2 and 3 and reads "1:02:03".
    long long hours = total / 3600;
    long long minutes = (total / 60) % 60;
    long long seconds = total % 60;
    char buffer[48];
    if (hours > 0)
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", hours, minutes, seconds);
    else
        std::snprintf(buffer, sizeof buffer, "%lld:%02lld", minutes, seconds);
    return buffer;
}

}  // namespace platform::view

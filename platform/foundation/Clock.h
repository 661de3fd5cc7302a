#pragma once

#include "Date.h"

#include <optional>

namespace platform {

// The device clock. It reads the real time unless a fixed instant is set, by
// PLATFORM_CLOCK (an ISO 8601 instant with Z or an offset) or by tests. A
// PLATFORM_CLOCK that is set but no such instant, a time without an offset
// included, ends the process at the first read, with a message on standard
// error and a failure status. A stepping clock advances by a fixed step after
// every read, for code that waits on time passing.
class Clock {
public:
    static Date now();
    static void setFixed(Date date);
    static void setStepping(Date start, double stepSeconds);
    static void useRealTime();  // also ignores PLATFORM_CLOCK from then on
};

// Fixes the clock for a scope and restores the previous behaviour after it.
class ScopedClock {
public:
    explicit ScopedClock(Date date);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    struct Saved;
    Saved* saved_;
};

}  // namespace platform

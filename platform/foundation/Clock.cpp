#include "Clock.h"

#include "ProcessState.h"
#include "SystemLog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace platform {
namespace {

struct ClockState {
    enum class Mode { Unset, Real, Fixed, Stepping } mode = Mode::Unset;
    Date current;
    double step = 0;
};

std::mutex gMutex;
ClockState gState;
// A fresh process reads the clock's setting from the environment again.
const bool gRegistered = ProcessState::onReset([] {
    std::lock_guard lock(gMutex);
    gState = ClockState{};
});

Date realNow() {
    using namespace std::chrono;
    double unix = duration<double>(system_clock::now().time_since_epoch()).count();
    return Date::fromUnix(unix);
}

// A clock that was asked for and cannot be had is fatal: answering from the
// real clock instead would pass for the simulated one.
[[noreturn]] void refuseClockSetting(const char* text) {
    std::string message = SystemLog::programName() + ": PLATFORM_CLOCK \"" + std::string(text).substr(0, 100) +
                          "\" is no ISO 8601 instant such as 2026-03-05T09:30:00Z or 2026-03-05T10:30:00+01:00";
    // A date or time that lacks only the offset is told what it lacks.
    if (Date::fromISO8601(text)) message += ": give Z or an offset";
    message += "\n";
    std::fflush(nullptr);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::_Exit(EXIT_FAILURE);  // no exit handlers: they could ask the clock again
}

void resolveFromEnvironment(ClockState& state) {
    state.mode = ClockState::Mode::Real;
    if (const char* text = std::getenv("PLATFORM_CLOCK"); text && *text) {
        // ISO 8601 reads a time without an offset as local time; the clock
        // names one instant, the same in every zone TZ may name.
        auto date = Date::fromISO8601(text, Date::Offset::required);
        if (!date) refuseClockSetting(text);
        state.mode = ClockState::Mode::Fixed;
        state.current = *date;
    }
}

}  // namespace

Date Clock::now() {
    std::lock_guard lock(gMutex);
    if (gState.mode == ClockState::Mode::Unset) resolveFromEnvironment(gState);
    switch (gState.mode) {
        case ClockState::Mode::Fixed: return gState.current;
        case ClockState::Mode::Stepping: {
            Date result = gState.current;
            gState.current = gState.current.addingTimeInterval(gState.step);
            return result;
        }
        default: return realNow();
    }
}

void Clock::setFixed(Date date) {
    std::lock_guard lock(gMutex);
    gState = {ClockState::Mode::Fixed, date, 0};
}

void Clock::setStepping(Date start, double stepSeconds) {
    std::lock_guard lock(gMutex);
    gState = {ClockState::Mode::Stepping, start, stepSeconds};
}

void Clock::useRealTime() {
    std::lock_guard lock(gMutex);
    gState = {ClockState::Mode::Real, Date(), 0};
}

struct ScopedClock::Saved {
    ClockState state;
};

ScopedClock::ScopedClock(Date date) : saved_(new Saved) {
    {
        std::lock_guard lock(gMutex);
        saved_->state = gState;
    }
    Clock::setFixed(date);
}

ScopedClock::~ScopedClock() {
    std::lock_guard lock(gMutex);
    gState = saved_->state;
    delete saved_;
}

Date Date::now() { return Clock::now(); }

}  // namespace platform

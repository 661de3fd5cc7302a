#pragma once

#include "Calendar.h"
#include "Date.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Durations as text in units of the calendar ("2d 3h 10m" in English), with the
// phone's defaults for what it does not set: units that are zero are left out
// (a zero duration shows as zero of the smallest allowed unit, "0m"), and the
// time below the smallest allowed unit is dropped, not rounded (59 seconds is "0m").
class DateComponentsFormatter {
public:
    // The phone's calendar-unit bits, so that a mask such as 112 (day, hour,
    // minute) means the same here.
    enum Unit : uint32_t { day = 1u << 4, hour = 1u << 5, minute = 1u << 6 };
    // abbreviated: "1h 30m"; full: "1 hour, 30 minutes" (English).
    enum class UnitsStyle { abbreviated, full };

    DateComponentsFormatter();  // day, hour and minute, abbreviated, the current calendar

    uint32_t allowedUnits() const { return allowedUnits_; }
    void setAllowedUnits(uint32_t units);
    UnitsStyle unitsStyle() const { return unitsStyle_; }
    void setUnitsStyle(UnitsStyle style) { unitsStyle_ = style; }
    // Its locale chooses the language; its zone decides how long each day is.
    const Calendar& calendar() const { return calendar_; }
    void setCalendar(Calendar calendar) { calendar_ = std::move(calendar); }

    // The calendar difference between two instants: from 12:00 on the day
    // before a spring daylight-saving change to 12:00 on the day after is "2d"
    // although 47 hours pass. An end before the start gives a leading minus
    // ("-16h 30m"). None when no unit is allowed or an instant is out of range.
    std::optional<std::string> string(Date start, Date end) const;
    // The duration counted from the current time, as the phone does.
    std::optional<std::string> string(double timeInterval) const;

private:
    uint32_t allowedUnits_ = day | hour | minute;
    UnitsStyle unitsStyle_ = UnitsStyle::abbreviated;
    Calendar calendar_;
};

}  // namespace platform

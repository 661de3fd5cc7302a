/*
 * Reads the fixture's date texts into instants through the current calendar, so wall-clock fields
 * are taken in the device's time zone at the moment of the call. When::resolve tries a bare time
 * first and falls back to localDate for full dates.
 */
#include "tests/support/LocalTime.h"

#include "platform/foundation/Calendar.h"

#include <cstdio>
#include <stdexcept>

namespace vimo::test {

namespace {

[[noreturn]] void unreadable(std::string_view text) {
    throw std::invalid_argument("not a local date or time: \"" + std::string(text) + "\"");
}

// Reads "HH:MM" or "HH:MM:SS" into the components' time fields.
bool readTime(const std::string& text, platform::DateComponents& c) {
    char rest = 0;
    // Three fields and no fourth means "HH:MM:SS" with nothing after it; "08:30" scans only two
    // here and is retried below with seconds at zero, while "08:30x" fails both scans.
    if (std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &c.hour, &c.minute, &c.second, &rest) == 3) return true;
    c.second = 0;
    return std::sscanf(text.c_str(), "%2d:%2d%c", &c.hour, &c.minute, &rest) == 2;
}

platform::Date fromComponents(const platform::DateComponents& c, std::string_view text) {
    auto date = platform::Calendar::current().dateFromComponents(c);
    if (!date) unreadable(text);
    return *date;
}

}  // namespace

platform::Date localDate(std::string_view text) {
    if (text.find('T') != std::string_view::npos) {
        auto instant = platform::Date::fromISO8601(text);
        if (!instant) unreadable(text);
        return *instant;
    }
    std::string owned(text);
    platform::DateComponents c;
    int used = 0;
    // %n records where the date ended: for "2026-03-05 23:59" it is 10, which leaves " 23:59";
    // that rest must start with one space and hold a valid time.
    if (std::sscanf(owned.c_str(), "%4d-%2d-%2d%n", &c.year, &c.month, &c.day, &used) != 3) unreadable(text);
    std::string time = owned.substr(static_cast<size_t>(used));
    if (!time.empty() && (time[0] != ' ' || !readTime(time.substr(1), c))) unreadable(text);
    return fromComponents(c, text);
}

platform::Date When::resolve(std::optional<platform::Date> day) const {
    if (const auto* date = std::get_if<platform::Date>(&value_)) return *date;
    const std::string& text = std::get<std::string>(value_);
    platform::DateComponents c;
    // "2026-03-05" is not a bare time, because the scan stops at the "-" after the first two
    // digits, so it goes on to localDate.
    if (readTime(text, c)) {
        auto dayFields = platform::Calendar::current().components(day.value_or(platform::Date::now()));
        if (!dayFields) unreadable(text);
        c.year = dayFields->year;
        c.month = dayFields->month;
        c.day = dayFields->day;
        return fromComponents(c, text);
    }
    return localDate(text);
}

}  // namespace vimo::test

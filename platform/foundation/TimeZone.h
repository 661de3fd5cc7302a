#pragma once

#include "Date.h"

#include <unicode/uversion.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class TimeZone;
U_NAMESPACE_END

namespace platform {

// A time zone: a region with its daylight-saving rules ("Europe/Berlin") or a
// fixed offset from GMT. Copies share the same immutable zone.
class TimeZone {
public:
    // The device's zone: the test override when set, else TZ ("Europe/Berlin",
    // ":Asia/Kolkata"; an empty TZ is GMT, an unknown one is GMT with a log
    // line), else the machine's zone.
    static TimeZone current();
    // Why TZ cannot be honoured, for a tool to refuse it with before it
    // starts: TZ names no zone of the time zone database (a POSIX rule such
    // as "CET-1CEST,M3.5.0,M10.5.0/3", a file path, a typo), which current()
    // would read as GMT. None when TZ is unset, empty or a known zone.
    static std::optional<std::string> environmentSettingProblem();
    // A zone from the time zone database, or none for an identifier it does not know.
    static std::optional<TimeZone> withIdentifier(std::string_view identifier);
    // A fixed-offset zone named like "GMT+0530"; none beyond ±18 hours, which
    // the phone refuses as well.
    static std::optional<TimeZone> forSecondsFromGMT(int seconds);
    static TimeZone gmt();

    static void setDefaultForTesting(std::optional<TimeZone> zone);

    const std::string& identifier() const { return identifier_; }
    // The offset in effect at that instant, daylight saving included: 19800 for
    // Asia/Kolkata, -12600 for America/St_Johns in winter.
    int secondsFromGMT(Date date) const;
    int secondsFromGMT() const { return secondsFromGMT(Date::now()); }

    const icu::TimeZone& icuTimeZone() const { return *zone_; }

    friend bool operator==(const TimeZone& a, const TimeZone& b) { return a.identifier_ == b.identifier_; }

private:
    TimeZone(std::shared_ptr<const icu::TimeZone> zone, std::string identifier);

    std::shared_ptr<const icu::TimeZone> zone_;
    std::string identifier_;
};

// Sets the device's time zone for a scope and restores the previous setting after it.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(TimeZone zone);
    // Throws std::invalid_argument for an identifier the time zone database
    // does not know: in a test that is a typo, not a case to go on with.
    explicit ScopedTimeZone(std::string_view identifier);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<TimeZone> saved_;
};

}  // namespace platform

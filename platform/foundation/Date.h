#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An absolute instant: seconds since 2001-01-01 00:00:00 UTC, as on the phone.
class Date {
public:
    static constexpr double kUnixEpochOffset = 978307200.0;  // 1970 -> 2001

    constexpr Date() = default;
    constexpr explicit Date(double secondsSinceReferenceDate) : seconds_(secondsSinceReferenceDate) {}

    static Date now();  // the platform clock (real, or fixed / stepping when set)
    static constexpr Date fromUnix(double unixSeconds) { return Date(unixSeconds - kUnixEpochOffset); }
    static constexpr Date distantFuture() { return Date(63113904000.0); }
    static constexpr Date distantPast() { return Date(-63114076800.0); }
    // What a text without Z or an offset ("2026-03-05T08:30:00", "2026-03-05") means. ISO 8601 reads it as
    // the local time of whoever wrote it. Readers of what this code writes (iso8601() ends in Z) take it as
    // UTC; a setting that must name one instant, such as PLATFORM_CLOCK, requires the offset.
    enum class Offset { utcWhenAbsent, required };
    // Parses an ISO 8601 instant such as "2026-03-05T08:30:00Z", "2026-03-05T08:30:00+05:30" (also +0530,
    // +05), with seconds, fractions of a second and a time optional. A day the calendar does not have
    // (2026-02-30), a time beyond 23:59:59 or an offset beyond ±23:59 is no instant.
    static std::optional<Date> fromISO8601(std::string_view text, Offset offset = Offset::utcWhenAbsent);

    constexpr double timeIntervalSinceReferenceDate() const { return seconds_; }
    constexpr double timeIntervalSince1970() const { return seconds_ + kUnixEpochOffset; }
    constexpr double timeIntervalSince(Date other) const { return seconds_ - other.seconds_; }
    double timeIntervalSinceNow() const { return seconds_ - now().seconds_; }
    constexpr Date addingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

    // "2026-03-05T08:30:00Z" (UTC, whole seconds; fractions are kept when present).
    std::string iso8601() const;

    friend constexpr bool operator==(Date, Date) = default;
    friend constexpr auto operator<=>(Date a, Date b) { return a.seconds_ <=> b.seconds_; }

private:
    double seconds_ = 0;
};

// Whether the proleptic Gregorian calendar has the day: 2024-02-29 yes, 2026-02-29 and 2026-04-31 no.
bool isCalendarDay(long long year, int month, int day);

}  // namespace platform

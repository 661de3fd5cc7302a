#pragma once

#include "platform/foundation/Date.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace platform {

// When the widget host asks a provider for the next timeline: after the last
// entry's date, at or after a date, or only when the host app reloads.
class TimelineReloadPolicy {
public:
    enum class Kind { atEnd, after, never };

    static TimelineReloadPolicy atEnd() { return TimelineReloadPolicy(Kind::atEnd, std::nullopt); }
    static TimelineReloadPolicy after(Date date) { return TimelineReloadPolicy(Kind::after, date); }
    static TimelineReloadPolicy never() { return TimelineReloadPolicy(Kind::never, std::nullopt); }

    Kind kind() const { return kind_; }
    // The reload date of an `after` policy; none for the others.
    std::optional<Date> date() const { return date_; }

    // "after(2026-03-06T00:00:00Z)", "atEnd", "never" for test messages and logs.
    std::string description() const;

    friend bool operator==(const TimelineReloadPolicy&, const TimelineReloadPolicy&) = default;

private:
    TimelineReloadPolicy(Kind kind, std::optional<Date> date) : kind_(kind), date_(date) {}

    Kind kind_;
    std::optional<Date> date_;
};

// Writes the description, so that test failures name the policy.
std::ostream& operator<<(std::ostream& out, const TimelineReloadPolicy& policy);

}  // namespace platform

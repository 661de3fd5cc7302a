#pragma once

#include "platform/foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vimo::test {

// The instant of a wall-clock text in the device's current time zone:
// "2026-03-05" (midnight), "2026-03-05 23:59" or "2026-03-05 23:59:30". An
// ISO 8601 instant with a zone ("2026-03-05T08:30:00Z") is taken as it is.
// Throws std::invalid_argument for anything else: in a test that is a typo.
platform::Date localDate(std::string_view text);

// An instant of a fixture record: a date, or a text read by localDate when
// the record is added. A bare time ("08:30", "23:59:30") is that time on the
// record's day, or today (by the device clock) for a record of no day.
class When {
public:
    When(platform::Date date) : value_(date) {}
    When(const char* text) : value_(std::string(text)) {}
    When(std::string text) : value_(std::move(text)) {}

    platform::Date resolve(std::optional<platform::Date> day = std::nullopt) const;

private:
    std::variant<platform::Date, std::string> value_;
};

}  // namespace vimo::test

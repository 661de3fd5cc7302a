#pragma once

#include "Date.h"

#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <optional>
#include <string>
#include <string_view>

// Conversions between the platform's values and ICU's, shared by the calendar,
// time zone, locale and formatter layers. Not for use outside them.
namespace platform::detail {

std::string toUtf8(const icu::UnicodeString& text);
icu::UnicodeString fromUtf8(std::string_view text);

// ICU's milliseconds since 1970, or none for an instant that is not finite or
// lies outside the range ICU calendars can compute with (about ±5 million years).
std::optional<UDate> toUDate(Date date);
Date fromUDate(UDate millis);

}  // namespace platform::detail

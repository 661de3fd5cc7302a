#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vimo {

// JSON text to and from values, with the phone's JSON reader and writer
// rules: the top level of a text must be an object or an array, integers stay
// integers and reals stay reals (2 and 2.0 read and write back as they came),
// true and false are Boolean numbers, and a failure is an error in the
// NSCocoaErrorDomain (3840 reading, 3851 writing).
class JsonText {
public:
    enum class Style { compact, prettyPrinted };

    // The value of a JSON text. Containers nested deeper than `depth` levels
    // below the top come back empty: the store's readers only look that far.
    // A text longer than 1 MiB, nested deeper than 64 levels or holding a NUL
    // byte fails like any text that is no JSON.
    static std::variant<platform::Value, platform::Error> parse(std::string_view text, int depth);

    // Fails on what JSON cannot hold: a number that is not finite, text that
    // is not UTF-8, a date or data.
    static std::variant<std::string, platform::Error> write(const platform::Value& value, Style style);

    // The real number a text begins with, as the phone's texts read one:
    // leading white space skipped, then an optional sign, digits with an
    // optional decimal point and exponent; 0 when the text does not begin
    // with a number ("12.5 g" is 12.5, "abc" is 0, "1e999" is infinity).
    static double leadingDoubleValue(std::string_view text);
};

}  // namespace vimo

#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct JsonLimits {
    std::size_t maxBytes;
    int maxDepth;  // arrays and objects inside one another
};

struct JsonReadError {
    enum class Kind { tooLong, tooDeep, invalid };
    Kind kind = Kind::invalid;
    std::string message;
};

// The value of a whole JSON text, read by its length. JSON has no place for a
// raw NUL byte, so one anywhere makes the text invalid rather than ending it
// (the parser on its own stops there and accepts what came before). A text
// longer than `limits.maxBytes` or nested deeper than `limits.maxDepth` is
// refused by a single scan before anything is parsed. On failure `error`, when
// given, says why, with a message such as
//   "syntax error at byte 11: a NUL character" or
//   "parse error at line 1, column 5: syntax error while parsing value - …".
std::optional<nlohmann::json> readJson(std::string_view text, const JsonLimits& limits,
                                       JsonReadError* error = nullptr);

}  // namespace platform

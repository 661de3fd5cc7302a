/*
 * Parses a whole JSON text into an nlohmann::json value after a single pre-scan. The scan refuses
 * a text that is too long, holds a NUL byte or nests too deep, so the parser never sees it. A
 * parser exception is turned into an `invalid` error whose message has the library's bracketed tag
 * removed. Every refusal goes through `fail`, which fills the optional error and yields nullopt.
 */
#include "JsonReading.h"

namespace platform {
namespace {

// Returning nullopt_t lets a caller write `return fail(...)` from any function that returns an
// optional.
std::nullopt_t fail(JsonReadError* error, JsonReadError::Kind kind, std::string message) {
    if (error) *error = {kind, std::move(message)};
    return std::nullopt;
}

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string withoutExceptionTag(std::string_view text) {
    if (!text.empty() && text.front() == '[') {
        // Skipping `end + 2` drops the closing bracket and its space: for "[a] text", `end` is 2
        // and the result begins at "text".
        if (auto end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

}  // namespace

std::optional<nlohmann::json> readJson(std::string_view text, const JsonLimits& limits, JsonReadError* error) {
    using Kind = JsonReadError::Kind;
    if (text.size() > limits.maxBytes)
        return fail(error, Kind::tooLong, "the text is longer than " + std::to_string(limits.maxBytes) + " bytes");
    // Brackets count only outside strings; `escaped` marks the byte after a backslash, so an
    // escaped quote does not end a string.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // The byte position is reported 1-based, so the first byte is byte 1.
        if (c == '\0') return fail(error, Kind::invalid, "syntax error at byte " + std::to_string(i + 1) + ": a NUL character");
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limits.maxDepth)
                return fail(error, Kind::tooDeep, "the text nests deeper than " + std::to_string(limits.maxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            // An unbalanced closer only lowers the count; the parser below rejects such a text.
            --depth;
        }
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {  // also a number beyond the double range
        return fail(error, Kind::invalid, withoutExceptionTag(e.what()));
    }
}

}  // namespace platform

/*
 * Converts between JSON text and platform::Value trees, and reads numbers from the start of free
 * text. Parsing goes through platform::readJson with the serving size and depth limits, insists on
 * an array or object at the top, and copies nested containers only down to the requested depth.
 * Writing turns the Value tree into nlohmann JSON and dumps it; NaN, infinities and unsupported
 * types escape the recursion as WriteFailure. Both directions report problems as platform::Error
 * in the Cocoa domain with one code for reading and one for writing.
 */
#include "store/JsonText.h"

#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReading.h"

#include <nlohmann/json.hpp>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace vimo {
namespace {

constexpr int kReadErrorCode = 3840;
constexpr int kWriteErrorCode = 3851;

platform::Error makeError(int code, std::string message) {
    return platform::Error{code, platform::Error::kCocoaDomain, std::move(message)};
}

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string withoutExceptionTag(const char* what) {
    // "[json.exception.parse_error.101] message" becomes "message"; text without the tag is
    // returned as is.
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        if (auto end = text.find("] "); end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

// depth is the number of container levels whose contents are kept: depth 1 on {"a":[1]} gives a
// dictionary whose "a" is an empty array, and depth 0 gives an empty top container.
platform::Value toValue(const nlohmann::json& json, int depth) {
    switch (json.type()) {
    case nlohmann::json::value_t::boolean:
        return platform::Value(json.get<bool>());
    case nlohmann::json::value_t::number_integer:
        return platform::Value(static_cast<long long>(json.get<int64_t>()));
    case nlohmann::json::value_t::number_unsigned: {
        auto value = json.get<uint64_t>();
        // An unsigned value that fits a signed 64-bit integer stays an integer; a larger one
        // becomes a double, so 18446744073709551615 comes out as about 1.8446744073709552e19.
        if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return platform::Value(static_cast<long long>(value));
        }
        return platform::Value(static_cast<double>(value));
    }
    case nlohmann::json::value_t::number_float:
        return platform::Value(json.get<double>());
    case nlohmann::json::value_t::string:
        return platform::Value(json.get<std::string>());
    case nlohmann::json::value_t::array: {
        platform::Array array;
        if (depth > 0) {
            array.reserve(json.size());
            for (const auto& element : json) array.push_back(toValue(element, depth - 1));
        }
        return platform::Value(std::move(array));
    }
    case nlohmann::json::value_t::object: {
        platform::Dictionary dictionary;
        if (depth > 0) {
            for (const auto& [key, member] : json.items()) dictionary.emplace(key, toValue(member, depth - 1));
        }
        return platform::Value(std::move(dictionary));
    }
    default:
        // JSON null, and any other kind, becomes a null Value.
        return platform::Value();
    }
}

// Thrown from deep in the toJson recursion and caught only in JsonText::write, which turns its
// message into an error.
struct WriteFailure {
    std::string message;
};

nlohmann::json toJson(const platform::Value& value) {
    switch (value.type()) {
    case platform::Value::Type::Null:
        return nullptr;
    case platform::Value::Type::Number: {
        platform::Number number = *value.number();
        // Booleans are tested first so true is written as true, not 1, and large unsigned values
        // before integers so they keep their unsigned value.
        if (number.isBoolean()) return number.boolValue();
        if (number.isUnsignedBeyondSigned()) return number.unsignedIntegerValue();
        if (number.isInteger()) return number.integerValue();
        double real = number.doubleValue();
        // JSON has no form for NaN or infinity, so these are refused rather than written.
        if (!std::isfinite(real)) {
            throw WriteFailure{std::isnan(real) ? "Invalid number value (NaN) in JSON write"
                                                : "Invalid number value (infinite) in JSON write"};
        }
        return real;
    }
    case platform::Value::Type::String:
        return *value.string();
    case platform::Value::Type::Array: {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& element : *value.array()) array.push_back(toJson(element));
        return array;
    }
    case platform::Value::Type::Dictionary: {
        nlohmann::json object = nlohmann::json::object();
        // nlohmann's default object keeps its keys sorted, so dictionary members are written in
        // key order.
        for (const auto& [key, member] : *value.dictionary()) object[key] = toJson(member);
        return object;
    }
    default:
        throw WriteFailure{"Invalid type in JSON write"};
    }
}

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The space character and tab, newline, vertical tab, form feed and carriage return.
bool isLeadingSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::variant<platform::Value, platform::Error> JsonText::parse(std::string_view text, int depth) {
    platform::JsonReadError why;
    // Text over the serving byte limit or nested past the serving depth limit fails here, and the
    // reader's message becomes the error.
    auto parsed = platform::readJson(text, {platform::limits::kServingJsonBytes, platform::limits::kServingJsonDepth}, &why);
    if (!parsed) return makeError(kReadErrorCode, why.message);
    const nlohmann::json& json = *parsed;
    // A bare scalar at the top, such as "42", is refused even when the reader accepts it.
    if (!json.is_object() && !json.is_array()) {
        return makeError(kReadErrorCode, "JSON text does not start with an array or an object");
    }
    return toValue(json, depth);
}

std::variant<std::string, platform::Error> JsonText::write(const platform::Value& value, Style style) {
    try {
        // Pretty printing indents by two spaces; -1 writes everything on one line. dump itself can
        // still throw, for example on a string that is not valid UTF-8.
        return toJson(value).dump(style == Style::prettyPrinted ? 2 : -1);
    } catch (const WriteFailure& failure) {
        return makeError(kWriteErrorCode, failure.message);
    } catch (const nlohmann::json::exception& e) {
        return makeError(kWriteErrorCode, withoutExceptionTag(e.what()));
    }
}

// Reads the longest leading number after white space: "  -12.5kg" gives -12.5, ".5" gives 0.5,
// "1e5x" gives 100000, and "abc" gives 0.
double JsonText::leadingDoubleValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isLeadingSpace(text[i])) ++i;
    // The start is taken after the white space, so the copied text begins with any sign.
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && isAsciiDigit(text[i]); ++i) ++digits;
    }
    // A sign or point with no digit, as in "-" or ".", gives 0 without calling strtod.
    if (digits == 0) return 0;
    // An exponent counts only when digits follow it ("1e" is 1).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isAsciiDigit(text[j])) {
            while (j < text.size() && isAsciiDigit(text[j])) ++j;
            i = j;
        }
    }
    // strtod in the C locale: the separator is always ".", and it rounds
    // correctly, saturating to infinity and flushing to zero as the phone does.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // Copied because a string_view need not end in a null character, and strtod_l reads up to one.
    std::string number(text.substr(start, i - start));
    return strtod_l(number.c_str(), nullptr, cLocale);
}

}  // namespace vimo

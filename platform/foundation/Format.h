#pragma once

#include "FormatConfig.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Number;

// One argument of a format: a text, a signed 64-bit integer, a 64-bit float,
// or a missing object (which %@ prints as "(null)").
class FormatArg {
public:
    enum class Kind { Text, Integer, Real, Null };

    FormatArg(std::string text) : v_(std::move(text)) {}
    FormatArg(std::string_view text) : v_(std::string(text)) {}
    FormatArg(const char* text) { if (text) v_ = std::string(text); }
    FormatArg(std::nullptr_t) {}
    FormatArg(const std::optional<std::string>& text) { if (text) v_ = *text; }
    FormatArg(bool value) : v_(int64_t{value ? 1 : 0}) {}
    // Unsigned values above the signed range keep their bits, as C varargs do.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    FormatArg(T value) : v_(static_cast<int64_t>(value)) {}
    template <std::floating_point T>
    FormatArg(T value) : v_(static_cast<double>(value)) {}
    // A Boolean or integer number is an integer argument, a real one a float.
    FormatArg(const Number& number);

    Kind kind() const;
    const std::string* text() const { return std::get_if<std::string>(&v_); }
    std::optional<int64_t> integer() const;
    std::optional<double> real() const;
    // What %@ prints: the text, a number's shortest form ("3", "2.5"), or "(null)".
    std::string description() const;

private:
    std::variant<std::nullptr_t, std::string, int64_t, double> v_;
};

// Fills a format from typed arguments, the way the phone's formatted strings
// do: format("%@ of %d", {"1", 2}) is "1 of 2".
//
// Supported: %@, %d, %i, %u, %o, %x, %X with any length modifier (h, l, ll, q,
// z …; every integer prints at its full 64-bit value), %f, %F, %e, %E, %g, %G,
// %a, %A, %%, the flags - + space 0 #, widths and precisions, and explicit
// arguments "%2$@". Specifiers without an explicit argument take the next one
// in order, independently of explicit ones.
//
// Formats come from string tables that someone else translates, so nothing in
// them can make this read past the arguments or fail: a specifier whose
// argument is missing, out of range or of another kind (%d with a text, %f
// with an integer), and the conversions %n, %s, %c, %p and their kin, print
// nothing and still take their argument; something after a '%' that is no
// conversion at all prints nothing and takes none.
//
// A format with an attached plural configuration (see FormatConfig.h) also
// fills its "%#@name@" variables, as localizedFormat does, but with plain
// numbers.
std::string format(std::string_view fmt, std::span<const FormatArg> args);
std::string format(std::string_view fmt, std::initializer_list<FormatArg> args = {});

// The locale-aware variant of format: %d, %i, %u, %f, %F, %g and %G numbers use
// the locale's digits, grouping and decimal separator (en "1,234.5", de
// "1.234,5"); %e and %E the decimal separator. A "%#@name@" variable takes the
// next argument (or its explicit one), picks the variant for that number by
// the plural rules of the configuration's language (the locale's language for
// a table without one) and fills the variant's own specifiers from that same
// argument. The "zero" variant, when given, wins for 0 in every language.
// An empty locale identifier formats numbers as format() does.
std::string localizedFormat(const std::string& localeIdentifier, std::string_view fmt,
                            std::span<const FormatArg> args);
std::string localizedFormat(const std::string& localeIdentifier, std::string_view fmt,
                            std::initializer_list<FormatArg> args = {});

}  // namespace platform

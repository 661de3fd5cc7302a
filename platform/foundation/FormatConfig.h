#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The plural variants of one "%#@name@" variable of a localized format.
struct PluralVariable {
    std::string valueType;                        // "d", "lld", "f" …, as the table gives it
    std::map<std::string, std::string> variants;  // "zero", "one", "two", "few", "many", "other"

    friend bool operator==(const PluralVariable&, const PluralVariable&) = default;
};

// What a plural string-table entry adds to its format text: the variables and
// the language whose plural rules choose among their variants.
struct FormatConfig {
    std::string language;
    std::map<std::string, PluralVariable> variables;

    friend bool operator==(const FormatConfig&, const FormatConfig&) = default;
};

// A looked-up text is a plain std::string, yet a plural entry must carry its
// variants to the format functions, as the phone's string objects do. So the
// configuration travels inside the text itself: after the format text comes
// U+FDD0, the configuration as ASCII-only JSON, then U+FDD1. Both are Unicode
// noncharacters, reserved for a program's internal use, so no translation
// contains them; each looked-up text carries its own configuration, which is
// why two keys with the same format text ("%#@hours@") keep their own variants.
//
// format() and localizedFormat() read and remove the configuration; anything
// that shows a looked-up text without formatting it passes it through
// displayText(). Concatenating a configured text with other text keeps the
// configuration usable, since it is delimited on both sides.
std::string attachFormatConfig(std::string_view text, const FormatConfig& config);

struct ConfiguredText {
    std::string text;                             // every configuration removed
    std::shared_ptr<const FormatConfig> config;  // the first one that could be read
};
// A configuration is read once per process and shared by every text that
// carries it: a timeline formats the same few plural entries over and over.
ConfiguredText splitFormatConfig(std::string_view text);

// Whether the text may hold a marker (the bytes both markers begin with, which
// a few other characters share): when not, splitFormatConfig and displayText
// leave it as it is.
bool hasFormatMarkers(std::string_view text);

// The text without any attached configuration: "%#@hours@" for a plural entry.
std::string displayText(std::string_view text);

}  // namespace platform

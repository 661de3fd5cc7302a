#include "FormatDirective.h"

#include <cstring>

namespace platform {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads decimal digits, saturating just above the largest value worth keeping.
int readNumber(std::string_view text, size_t& i) {
    long value = 0;
    while (i < text.size() && isDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        if (value > kMaxFormatWidth + 1) value = kMaxFormatWidth + 1;
        ++i;
    }
    return static_cast<int>(value);
}

size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

FormatSpecifier::Kind kindOf(char c) {
    using Kind = FormatSpecifier::Kind;
    if (c == '\0') return Kind::Invalid;  // strchr would match the terminator
    if (c == '%') return Kind::Percent;
    if (c == '@') return Kind::Object;
    if (std::strchr("di", c)) return Kind::Signed;
    if (std::strchr("uoxX", c)) return Kind::Unsigned;
    if (std::strchr("fFeEgGaA", c)) return Kind::Real;
    // Conversions that read an argument this formatter never prints: a
    // pointer write, C strings and characters, addresses, obsolete long forms.
    if (std::strchr("nscpSCDOU", c)) return Kind::Unsupported;
    return Kind::Invalid;
}

}  // namespace

FormatSpecifier parseFormatSpecifier(std::string_view text, size_t at) {
    FormatSpecifier spec;
    size_t i = at + 1;
    auto finish = [&](FormatSpecifier::Kind kind, size_t end) {
        spec.kind = kind;
        spec.length = end - at;
        return spec;
    };
    if (i >= text.size()) return finish(FormatSpecifier::Kind::Invalid, text.size());

    // "%N$": an explicit argument. Digits without '$' are flags and a width.
    size_t j = i;
    int position = readNumber(text, j);
    if (j > i && j < text.size() && text[j] == '$') {
        // Index 0 and absurd indexes can never name an argument.
        spec.position = (position == 0 || position > kMaxFormatWidth) ? -1 : position;
        i = j + 1;
    }

    if (text.substr(i, 2) == "#@") {
        size_t close = text.find('@', i + 2);
        if (close == std::string_view::npos) return finish(FormatSpecifier::Kind::Invalid, i + 2);
        spec.variable = std::string(text.substr(i + 2, close - i - 2));
        spec.conversion = '@';
        return finish(FormatSpecifier::Kind::Variable, close + 1);
    }

    bool unsupported = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '-') spec.leftAlign = true;
        else if (c == '+') spec.plusSign = true;
        else if (c == ' ') spec.spaceSign = true;
        else if (c == '0') spec.zeroPad = true;
        else if (c == '#') spec.alternate = true;
        else if (c == '\'') {}  // grouping comes from the locale, not from the flag
        else break;
    }
    if (i < text.size() && text[i] == '*') {
        unsupported = true;  // widths taken from the arguments are not supported
        ++i;
    } else if (i < text.size() && isDigit(text[i])) {
        spec.width = readNumber(text, i);
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (i < text.size() && text[i] == '*') {
            unsupported = true;
            ++i;
        } else {
            spec.precision = readNumber(text, i);
        }
    }
    if (spec.width > kMaxFormatWidth || spec.precision > kMaxFormatWidth) unsupported = true;

    // Length modifiers only say how wide a C argument is; ours are always 64-bit.
    while (i < text.size() && text[i] != '\0' && std::strchr("hlLqjzt", text[i])) ++i;

    if (i >= text.size()) return finish(FormatSpecifier::Kind::Invalid, text.size());
    char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
        size_t end = i + utf8SequenceLength(static_cast<unsigned char>(c));
        return finish(FormatSpecifier::Kind::Invalid, end > text.size() ? text.size() : end);
    }
    spec.conversion = c;
    FormatSpecifier::Kind kind = kindOf(c);
    if (unsupported && kind != FormatSpecifier::Kind::Invalid && kind != FormatSpecifier::Kind::Percent) {
        kind = FormatSpecifier::Kind::Unsupported;
    }
    return finish(kind, i + 1);
}

}  // namespace platform

/*
 * Converts text to valid UTF-8. validateUtf8 keeps well-formed sequences byte for byte;
 * decodeUtf16 feeds 16-bit units through Utf16Escapes; appendUtf8 encodes a single code point.
 * Utf16Escapes holds a high surrogate until its low partner or a flush, and a surrogate left
 * unpaired comes out as U+FFFD.
 */
#include "TextEncoding.h"

namespace platform {
namespace {

constexpr unsigned kReplacement = 0xFFFD;

bool isHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    Utf16Escapes units(out);
    // Stopping at i + 1 < size skips an odd last byte, which is handled after the loop.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        auto first = static_cast<unsigned char>(bytes[i]);
        auto second = static_cast<unsigned char>(bytes[i + 1]);
        // Example: the little-endian bytes 3D D8 give the unit 0xD83D.
        units.add(static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first)));
    }
    units.flush();
    if (bytes.size() % 2) appendUtf8(out, kReplacement);  // half a code unit at the end
    return out;
}

}  // namespace

std::string validateUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Leads 0x80–0xC1 get length 0: these are continuation bytes and the leads of overlong
        // two-byte forms. Leads 0xF5 and up get length 4 but fail the lead <= 0xF4 test.
        size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        unsigned codePoint = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : lead & 0x1F;
        // A sequence cut off by the end of the input is invalid.
        bool valid = length != 0 && lead <= 0xF4 && i + length <= bytes.size();
        for (size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(bytes[i + k]);
            valid = (next & 0xC0) == 0x80;
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are ill-formed too.
        if (valid) {
            // Example: E0 80 80 decodes to 0, below the three-byte minimum of 0x800, so it is
            // overlong.
            unsigned minimum = length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80;
            valid = codePoint >= minimum && codePoint <= 0x10FFFF && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        }
        if (!valid) {
            // Only the lead byte is replaced and skipped, so each continuation byte after it then
            // becomes its own U+FFFD: a cut-off E2 82 gives two.
            appendUtf8(out, kReplacement);
            ++i;
            continue;
        }
        out.append(bytes.substr(i, length));
        i += length;
    }
    return out;
}

void appendUtf8(std::string& out, unsigned codePoint) {
    // Example: 0xD800 becomes EF BF BD.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacement;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        // Example: U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string decodeTextWithByteOrderMark(std::string_view bytes) {
    // The UTF-16 marks are checked before the UTF-8 one, and each mark is removed before decoding.
    if (bytes.substr(0, 2) == "\xFF\xFE") return decodeUtf16(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF") return decodeUtf16(bytes.substr(2), true);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return validateUtf8(bytes);
}

void Utf16Escapes::add(char16_t unit) {
    if (pendingHigh_) {
        if (isLowSurrogate(unit)) {
            // Example: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendUtf8(out_, 0x10000 + ((pendingHigh_ - 0xD800u) << 10) + (unit - 0xDC00u));
            pendingHigh_ = 0;
            return;
        }
        // A high surrogate with no low after it becomes U+FFFD, and the new unit is then handled
        // as usual; it may itself be a new high surrogate.
        flush();
    }
    if (isHighSurrogate(unit)) pendingHigh_ = unit;
    else appendUtf8(out_, unit);  // a lone low surrogate becomes U+FFFD there
}

void Utf16Escapes::flush() {
    // Clearing pendingHigh_ also makes a second flush do nothing.
    if (pendingHigh_) appendUtf8(out_, kReplacement);
    pendingHigh_ = 0;
}

}  // namespace platform

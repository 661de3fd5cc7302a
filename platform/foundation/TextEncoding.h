#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends a code point as UTF-8; surrogates and values past U+10FFFF become U+FFFD.
void appendUtf8(std::string& out, unsigned codePoint);

// Text bytes as UTF-8: UTF-16 LE or BE when they start with its byte-order
// mark, UTF-8 (with or without a mark) otherwise. Ill-formed sequences and
// unpaired surrogates become U+FFFD, so the result is always valid UTF-8.
std::string decodeTextWithByteOrderMark(std::string_view bytes);

// The bytes as valid UTF-8: well-formed sequences kept, each ill-formed byte
// replaced with U+FFFD.
std::string validateUtf8(std::string_view bytes);

// Collects UTF-16 code units written one by one (as "\uD83D\uDE00" escapes
// are) and appends them to a UTF-8 text, pairing surrogates.
class Utf16Escapes {
public:
    explicit Utf16Escapes(std::string& out) : out_(out) {}
    void add(char16_t unit);
    // Call before appending anything else: a high surrogate still waiting has no pair.
    void flush();

private:
    std::string& out_;
    char16_t pendingHigh_ = 0;
};

}  // namespace platform

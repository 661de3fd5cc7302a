#pragma once

// Where a text shows emoji, so they can be set in a colour font rather than
// in whatever symbol font covers the code point.

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform::view {

// A byte range [begin, end) of a UTF-8 text.
struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// The ranges of `utf8` drawn as emoji: code points shown as emoji by
// default, or asked to be with U+FE0F, together with what joins onto them
// (selectors, skin tones, zero-width-joined emoji, keycap marks, tags, the
// second flag letter). Adjacent emoji make one range. "2g 🥑" gives
// {{3, 7}}; "☕︎" (with U+FE0E, text style) gives none. Invalid bytes are
// plain text.
std::vector<ByteRange> emojiRanges(std::string_view utf8);

}  // namespace platform::view

/*
 * Scans UTF-8 text code point by code point with ICU. An emoji starts where a code point has
 * Emoji_Presentation (not followed by the text-style selector) or Emoji (followed by the
 * emoji-style selector). The emoji is then extended over the code points that attach to it, and
 * touching emoji merge into one byte range. Decoder wraps U8_NEXT so the scan can peek without
 * consuming, and copies of it allow tentative lookahead past a joiner.
 */
#include "EmojiRanges.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace platform::view {

namespace {

constexpr UChar32 kTextStyle = 0xFE0E;
constexpr UChar32 kEmojiStyle = 0xFE0F;
constexpr UChar32 kJoiner = 0x200D;
constexpr UChar32 kKeycap = 0x20E3;

bool isTag(UChar32 c) { return c >= 0xE0020 && c <= 0xE007F; }

// Emoji properties as in https://www.unicode.org/reports/tr51/.
bool joinsOnto(UChar32 c) {
    return c == kEmojiStyle || c == kKeycap || isTag(c) || u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER);
}

struct Decoder {
    std::string_view text;
    std::size_t at = 0;

    // The code point at `at` without moving; a negative value past the end
    // or at an invalid sequence.
    UChar32 peek(std::size_t* next = nullptr) const {
        if (at >= text.size())
            return -1;
        int32_t i = static_cast<int32_t>(at);
        UChar32 c;
        // U8_NEXT moves i past a malformed sequence too and yields a negative c for it, so advance
        // always makes progress.
        U8_NEXT(text.data(), i, static_cast<int32_t>(text.size()), c);
        if (next)
            *next = static_cast<std::size_t>(i);
        return c;
    }
    UChar32 advance() {
        std::size_t next = at;
        UChar32 c = peek(&next);
        at = next;
        return c;
    }
};

}  // namespace

std::vector<ByteRange> emojiRanges(std::string_view utf8) {
    std::vector<ByteRange> ranges;
    Decoder decoder{utf8};
    while (decoder.at < utf8.size()) {
        std::size_t begin = decoder.at;
        UChar32 c = decoder.advance();
        // The decoder has already stepped over the bad bytes, so they stay outside any range.
        if (c < 0)
            continue;
        UChar32 after = decoder.peek();
        // Example: U+2615 has Emoji_Presentation, so it counts unless U+FE0E follows; a digit has
        // only Emoji, so it counts only before U+FE0F.
        bool emoji = (u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION) && after != kTextStyle) ||
                     (u_hasBinaryProperty(c, UCHAR_EMOJI) && after == kEmojiStyle);
        if (!emoji)
            continue;
        // A first regional indicator may take exactly one more; flagLetter is cleared after it, so
        // a third letter ends this emoji and starts the next.
        bool flagLetter = u_hasBinaryProperty(c, UCHAR_REGIONAL_INDICATOR);
        for (;;) {
            UChar32 next = decoder.peek();
            if (next >= 0 && joinsOnto(next)) {
                decoder.advance();
            } else if (flagLetter && next >= 0 && u_hasBinaryProperty(next, UCHAR_REGIONAL_INDICATOR)) {
                decoder.advance();
                flagLetter = false;
            } else if (next == kJoiner) {
                Decoder ahead = decoder;
                ahead.advance();
                UChar32 joined = ahead.peek();
                if (joined < 0 || !u_hasBinaryProperty(joined, UCHAR_EXTENDED_PICTOGRAPHIC))
                    break;
                ahead.advance();
                decoder = ahead;
            } else {
                break;
            }
        }
        // An emoji starting exactly where the last range ended extends that range, so adjacent
        // emoji form one range.
        if (!ranges.empty() && ranges.back().end == begin)
            ranges.back().end = decoder.at;
        else
            ranges.push_back({begin, decoder.at});
    }
    return ranges;
}

}  // namespace platform::view

#pragma once

// Pieces of a text made of styled runs, addressed by byte offsets into the
// runs' joined text. The layout measures, and the painter draws, a text one
// paragraph (and a long paragraph one piece) at a time, so that no step sets
// more text than the frame can show.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::view {

// The runs' texts one after the other.
template <class Run>
std::string joinedText(const std::vector<Run>& runs) {
    std::string text;
    for (const auto& run : runs)
        text += run.text;
    return text;
}

// The part of the runs' joined text from `begin` to `end`, each piece in
// its run's style. An empty part is the run at `begin` with no text, so that
// an empty line still has its font.
template <class Run>
std::vector<Run> sliceRuns(const std::vector<Run>& runs, std::size_t begin, std::size_t end) {
    std::vector<Run> pieces;
    std::size_t runStart = 0;
    for (const auto& run : runs) {
        std::size_t runEnd = runStart + run.text.size();
        std::size_t from = std::max(begin, runStart);
        std::size_t to = std::min(end, runEnd);
        if (from < to) {
            Run piece = run;
            piece.text = run.text.substr(from - runStart, to - from);
            pieces.push_back(std::move(piece));
        }
        runStart = runEnd;
    }
    if (pieces.empty() && !runs.empty()) {
        std::size_t at = 0;
        std::size_t runEnd = 0;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            runEnd += runs[i].text.size();
            at = i;
            if (begin < runEnd)
                break;
        }
        Run piece = runs[at];
        piece.text.clear();
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// The largest offset at or before `offset` that starts a UTF-8 character.
inline std::size_t characterStart(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    while (offset > 0 && offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
        --offset;
    return offset;
}

}  // namespace platform::view

#pragma once

#include "TextMeasurer.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::view {

// The lines of a text at one width, measured only as far as the layout asks
// for them: a paragraph at a time, and a long paragraph in pieces, so that
// the cost grows with the lines looked at and never with the square of the
// text's length (a line breaker sets all of a paragraph's remaining text for
// each line it breaks off an unbroken word).
class TextLines {
public:
    TextLines(std::vector<MeasuredRun> runs, std::optional<double> maxWidth, const TextMeasurer& measurer);

    // The line at `index`, or none when the text has fewer lines.
    const TextLine* line(std::size_t index);

    // Whether a line break (not a wrap) ends the line at `index`, a line the
    // text has.
    bool endsParagraph(std::size_t index) const { return endsParagraph_[index]; }

    // The width of the line at `index` with an ellipsis after it, as it is
    // drawn when the text stops there at the end of its paragraph.
    double widthWithEllipsis(std::size_t index);

private:
    void measureMore();
    void append(const std::vector<TextLine>& lines, std::size_t count, std::size_t offset, bool lastEndsParagraph);

    std::vector<MeasuredRun> runs_;
    std::string text_;
    std::optional<double> maxWidth_;
    const TextMeasurer& measurer_;
    std::vector<TextLine> lines_;
    std::vector<bool> endsParagraph_;
    std::map<std::size_t, double> ellipsisWidths_;
    std::size_t next_ = 0;  // where the unmeasured text starts
    bool done_ = false;
};

}  // namespace platform::view

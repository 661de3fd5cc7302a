#pragma once

#include "TextMeasurer.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::view {

// The lines of a text at one width, measured only as far as the layout asks
// for them: a paragraph at a time, and a long paragraph in pieces, so that
// the cost grows with the lines looked at and never with the square of the
// text's length (a line breaker sets all of a paragraph's remaining text for
// each line it breaks off an unbroken word).
class TextLines {
public:
    // The lines refer to `runs`, which must outlive them.
    TextLines(const std::vector<MeasuredRun>& runs, std::optional<double> maxWidth, const TextMeasurer& measurer);

    // The width the lines were broken at, none for unbroken lines.
    std::optional<double> maxWidth() const { return maxWidth_; }

    // The line at `index`, or none when the text has fewer lines.
    const TextLine* line(std::size_t index);

    // Whether a line break (not a wrap) ends the line at `index`, a line the
    // text has.
    bool endsParagraph(std::size_t index) const { return lines_[index].endsParagraph; }

    // The width of the line at `index` with an ellipsis after it, as it is
    // drawn when the text stops there at the end of its paragraph.
    double widthWithEllipsis(std::size_t index);

private:
    struct Line {
        TextLine line;
        bool endsParagraph = false;
    };

    // The runs' joined text.
    std::string_view text() const { return runs_.size() == 1 ? std::string_view(runs_.front().text) : joined_; }
    std::vector<TextLine> measure(std::size_t begin, std::size_t end) const;
    void measureMore();
    void append(const std::vector<TextLine>& lines, std::size_t count, std::size_t offset, bool lastEndsParagraph);

    const std::vector<MeasuredRun>& runs_;
    std::string joined_;  // only for several runs
    // Whether the runs are the slice of their whole text, which they are
    // unless one is empty.
    bool runsAreWhole_ = true;
    std::optional<double> maxWidth_;
    const TextMeasurer& measurer_;
    std::vector<Line> lines_;
    std::map<std::size_t, double> ellipsisWidths_;
    std::size_t next_ = 0;  // where the unmeasured text starts
    bool done_ = false;
};

}  // namespace platform::view

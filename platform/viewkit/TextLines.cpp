#include "TextLines.h"

#include "TextRuns.h"

#include <algorithm>

namespace platform::view {

namespace {

// A paragraph longer than this (in bytes) is measured in pieces when it
// wraps. Widget texts are far shorter, so they are measured whole.
constexpr std::size_t kPieceLength = 512;

// The last lines of a piece may break differently in the whole paragraph:
// the piece can end inside the word that decides where they end.
constexpr std::size_t kUnsettledLines = 2;

}  // namespace

TextLines::TextLines(const std::vector<MeasuredRun>& runs, std::optional<double> maxWidth, const TextMeasurer& measurer)
    : runs_(runs), maxWidth_(maxWidth), measurer_(measurer) {
    if (runs_.size() != 1)
        joined_ = joinedText(runs_);
    runsAreWhole_ = std::none_of(runs_.begin(), runs_.end(), [](const auto& run) { return run.text.empty(); });
}

const TextLine* TextLines::line(std::size_t index) {
    while (index >= lines_.size() && !done_)
        measureMore();
    return index < lines_.size() ? &lines_[index].line : nullptr;
}

// Most texts are one paragraph, measured whole from the runs as they are.
std::vector<TextLine> TextLines::measure(std::size_t begin, std::size_t end) const {
    if (runsAreWhole_ && begin == 0 && end == text().size())
        return measurer_.measure(runs_, maxWidth_);
    return measurer_.measure(sliceRuns(runs_, begin, end), maxWidth_);
}

void TextLines::append(const std::vector<TextLine>& lines, std::size_t count, std::size_t offset,
                       bool lastEndsParagraph) {
    lines_.reserve(lines_.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        TextLine line = lines[i];
        line.start += offset;
        lines_.push_back({line, lastEndsParagraph && i + 1 == count});
    }
}

void TextLines::measureMore() {
    std::string_view text = this->text();
    std::size_t end = text.find('\n', next_);
    bool isLast = end == std::string_view::npos;
    if (isLast)
        end = text.size();

    // Without a width nothing wraps and setting the text costs its length.
    std::size_t length = kPieceLength;
    while (maxWidth_ && end - next_ > length) {
        std::size_t pieceEnd = characterStart(text, next_ + length);
        if (pieceEnd > next_) {
            auto lines = measure(next_, pieceEnd);
            if (lines.size() > kUnsettledLines && lines[lines.size() - kUnsettledLines].start > 0) {
                std::size_t settled = lines.size() - kUnsettledLines;
                append(lines, settled, next_, false);
                next_ += lines[settled].start;
                return;
            }
        }
        length *= 2;
    }

    auto lines = measure(next_, end);
    if (lines.empty())
        lines.push_back({});
    append(lines, lines.size(), next_, true);
    next_ = end + 1;
    done_ = isLast;
}

double TextLines::widthWithEllipsis(std::size_t index) {
    if (auto it = ellipsisWidths_.find(index); it != ellipsisWidths_.end())
        return it->second;
    const TextLine& shown = lines_[index].line;
    auto runs = sliceRuns(runs_, shown.start, shown.start + shown.length);
    runs.back().text += "\u2026";
    auto lines = measurer_.measure(runs, std::nullopt);
    double width = lines.empty() ? shown.width : lines.front().width;
    ellipsisWidths_.emplace(index, width);
    return width;
}

}  // namespace platform::view

#include "LayoutNode.h"
#include "TextLines.h"
#include "TimerText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace platform::view {

namespace {

class TextLayout : public LayoutNode {
public:
    // What a run draws besides its text and font.
    struct RunStyle {
        std::optional<Date> timerDate;
        Color color;
    };

    TextLayout(std::vector<MeasuredRun> runs, std::vector<RunStyle> styles, TextAlignment alignment,
               std::optional<int> lineLimit, std::shared_ptr<const TextMeasurer> measurer)
        : runs_(std::move(runs)), styles_(std::move(styles)), alignment_(alignment), lineLimit_(lineLimit),
          measurer_(std::move(measurer)) {
        isBlank_ = std::all_of(runs_.begin(), runs_.end(), [](const auto& r) { return r.text.empty(); });
    }

    void place(Rect frame, RenderNode& parent) override {
        Fit fit = fitIn(frame.size);
        RenderNode node;
        node.kind = RenderNodeKind::text;
        node.frame = frame;
        node.text.runs.reserve(runs_.size());
        for (std::size_t i = 0; i < runs_.size(); ++i)
            node.text.runs.push_back({runs_[i].text, styles_[i].timerDate, runs_[i].font, styles_[i].color});
        node.text.alignment = alignment_;
        node.text.lineLimit = fit.isCut ? std::optional<int>(int(fit.count)) : lineLimit_;
        parent.children.push_back(std::move(node));
    }

    double firstBaseline(Size size) override {
        Fit fit = fitIn(size);
        return fit.count == 0 ? size.height : fit.lines->line(0)->baseline;
    }

    double lastBaseline(Size size) override {
        Fit fit = fitIn(size);
        if (fit.count == 0)
            return size.height;
        double top = 0;
        for (std::size_t i = 0; i + 1 < fit.count; ++i)
            top += fit.lines->line(i)->height;
        return top + fit.lines->line(fit.count - 1)->baseline;
    }

    std::optional<double> widthOfferedNone() override { return 0.0; }

protected:
    Size computeSize(ProposedSize proposal) override { return fitIn(proposal).size; }

private:
    // The first `count` of `lines` are shown, and whether text is left out
    // after them.
    struct Fit {
        TextLines* lines = nullptr;
        std::size_t count = 0;
        bool isCut = false;
        Size size;
    };

    Fit fitIn(ProposedSize proposal) {
        Fit fit;
        if (isBlank_ || !measurer_)
            return fit;
        std::optional<double> maxWidth;
        if (proposal.width && std::isfinite(*proposal.width))
            maxWidth = std::max(0.0, *proposal.width);
        TextLines& lines = linesFor(maxWidth);
        fit.lines = &lines;

        // As many lines as the limit allows, without those that do not fit
        // the offered height; but one line always shows.
        std::size_t limit = lineLimit_ ? std::size_t(std::max(1, *lineLimit_)) : SIZE_MAX;
        bool boundedHeight = proposal.height && std::isfinite(*proposal.height);
        while (fit.count < limit) {
            const TextLine* line = lines.line(fit.count);
            if (!line)
                break;
            if (boundedHeight && fit.count > 0 && fit.size.height + line->height > *proposal.height + 1e-9)
                break;
            ++fit.count;
            fit.size.height += line->height;
            fit.size.width = std::max(fit.size.width, line->width);
        }
        if (fit.count == 0)
            return fit;
        fit.isCut = lines.line(fit.count) != nullptr;
        if (fit.isCut) {
            // The last line shown ends in an ellipsis: cut inside its
            // paragraph it fills the width there is; cut after it, the line
            // and the ellipsis are drawn whole when they fit.
            std::size_t last = fit.count - 1;
            double cutWidth = !lines.endsParagraph(last) && maxWidth ? *maxWidth : lines.widthWithEllipsis(last);
            fit.size.width = std::max(fit.size.width, cutWidth);
        }
        if (maxWidth)
            fit.size.width = std::min(fit.size.width, *maxWidth);
        return fit;
    }

    // Measuring is the costly part, and a node is asked about few widths:
    // nearly always one or two, whose lines are kept in the node.
    TextLines& linesFor(std::optional<double> maxWidth) {
        for (auto* kept : {&first_, &second_})
            if (*kept && (*kept)->maxWidth() == maxWidth)
                return **kept;
        for (auto& lines : more_)
            if (lines->maxWidth() == maxWidth)
                return *lines;
        if (!first_)
            return first_.emplace(runs_, maxWidth, *measurer_);
        if (!second_)
            return second_.emplace(runs_, maxWidth, *measurer_);
        return *more_.emplace_back(std::make_unique<TextLines>(runs_, maxWidth, *measurer_));
    }

    std::optional<TextLines> first_, second_;
    std::vector<std::unique_ptr<TextLines>> more_;
    std::vector<MeasuredRun> runs_;
    std::vector<RunStyle> styles_;
    TextAlignment alignment_;
    std::optional<int> lineLimit_;
    std::shared_ptr<const TextMeasurer> measurer_;
    bool isBlank_ = false;
};

}  // namespace

LayoutNodePtr makeTextLayout(const TextNode& node, const Environment& env, LayoutContext& context) {
    std::vector<MeasuredRun> runs;
    std::vector<TextLayout::RunStyle> styles;
    runs.reserve(node.runs.size());
    styles.reserve(node.runs.size());
    static const Font body = Font::body();
    // The run's font, else the inherited one, copied once: a font's name is
    // longer than a string keeps in place.
    const Font& inherited = env.font() ? *env.font() : body;
    for (const auto& run : node.runs) {
        runs.push_back({run.timerDate ? timerText(*run.timerDate, env.date()) : run.text,
                        run.font ? *run.font : inherited});
        styles.push_back({run.timerDate, run.color.value_or(env.foregroundColor().value_or(primaryColor()))});
    }
    return std::make_unique<TextLayout>(std::move(runs), std::move(styles), env.multilineTextAlignment(),
                                        env.lineLimit(), context.services.textMeasurer);
}

}  // namespace platform::view

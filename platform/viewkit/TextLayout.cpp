#include "LayoutNode.h"
#include "TimerText.h"

#include <algorithm>
#include <cmath>

namespace platform::view {

namespace {

class TextLayout : public LayoutNode {
public:
    TextLayout(std::vector<RenderTextRun> runs, TextAlignment alignment, std::optional<int> lineLimit,
               std::shared_ptr<const TextMeasurer> measurer)
        : runs_(std::move(runs)), alignment_(alignment), lineLimit_(lineLimit), measurer_(std::move(measurer)) {
        isBlank_ = std::all_of(runs_.begin(), runs_.end(), [](const auto& r) { return r.text.empty(); });
    }

    void place(Rect frame, RenderNode& parent) override {
        Fit fit = fitIn(frame.size);
        RenderNode node;
        node.kind = RenderNodeKind::text;
        node.frame = frame;
        node.text.runs = runs_;
        node.text.alignment = alignment_;
        node.text.lineLimit = fit.shown < fit.lines.size() ? std::optional<int>(int(fit.shown)) : lineLimit_;
        parent.children.push_back(std::move(node));
    }

    double firstBaseline(Size size) override {
        Fit fit = fitIn(size);
        return fit.lines.empty() ? size.height : fit.lines.front().baseline;
    }

    double lastBaseline(Size size) override {
        Fit fit = fitIn(size);
        if (fit.lines.empty())
            return size.height;
        double top = 0;
        for (std::size_t i = 0; i + 1 < fit.shown; ++i)
            top += fit.lines[i].height;
        return top + fit.lines[fit.shown - 1].baseline;
    }

protected:
    Size computeSize(ProposedSize proposal) override { return fitIn(proposal).size; }

private:
    struct Fit {
        std::vector<TextLine> lines;
        std::size_t shown = 0;
        Size size;
    };

    Fit fitIn(ProposedSize proposal) const {
        Fit fit;
        if (isBlank_ || !measurer_)
            return fit;
        std::optional<double> maxWidth;
        if (proposal.width && std::isfinite(*proposal.width))
            maxWidth = std::max(0.0, *proposal.width);
        fit.lines = linesFor(maxWidth);
        if (fit.lines.empty())
            return fit;

        fit.shown = fit.lines.size();
        if (lineLimit_)
            fit.shown = std::min<std::size_t>(fit.shown, std::max(1, *lineLimit_));
        // Lines that do not fit the offered height are left out, but one
        // line always shows.
        if (proposal.height && std::isfinite(*proposal.height)) {
            double used = 0;
            std::size_t fitting = 0;
            while (fitting < fit.shown && used + fit.lines[fitting].height <= *proposal.height + 1e-9)
                used += fit.lines[fitting++].height;
            fit.shown = std::max<std::size_t>(1, fitting);
        }
        for (std::size_t i = 0; i < fit.shown; ++i) {
            fit.size.width = std::max(fit.size.width, fit.lines[i].width);
            fit.size.height += fit.lines[i].height;
        }
        if (maxWidth)
            fit.size.width = std::min(fit.size.width, *maxWidth);
        return fit;
    }

    // Measuring is the costly part, and a node is asked about few widths.
    const std::vector<TextLine>& linesFor(std::optional<double> maxWidth) const {
        for (const auto& [width, lines] : measured_)
            if (width == maxWidth)
                return lines;
        std::vector<MeasuredRun> runs;
        for (const auto& run : runs_)
            runs.push_back({run.text, run.font});
        measured_.emplace_back(maxWidth, measurer_->measure(runs, maxWidth));
        return measured_.back().second;
    }

    mutable std::vector<std::pair<std::optional<double>, std::vector<TextLine>>> measured_;
    std::vector<RenderTextRun> runs_;
    TextAlignment alignment_;
    std::optional<int> lineLimit_;
    std::shared_ptr<const TextMeasurer> measurer_;
    bool isBlank_ = false;
};

}  // namespace

LayoutNodePtr makeTextLayout(const TextNode& node, const Environment& env, LayoutContext& context) {
    std::vector<RenderTextRun> runs;
    for (const auto& run : node.runs) {
        RenderTextRun resolved;
        resolved.timerDate = run.timerDate;
        resolved.text = run.timerDate ? timerText(*run.timerDate, env.date()) : run.text;
        resolved.font = run.font.value_or(env.font().value_or(Font::body()));
        resolved.color = run.color.value_or(env.foregroundColor().value_or(primaryColor()));
        runs.push_back(std::move(resolved));
    }
    return std::make_unique<TextLayout>(std::move(runs), env.multilineTextAlignment(), env.lineLimit(),
                                        context.services.textMeasurer);
}

}  // namespace platform::view

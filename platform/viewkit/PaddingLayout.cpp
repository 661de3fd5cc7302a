/*
 * Lays out a child inside edge insets. The child is offered the proposal shrunk by the insets, and
 * the padded size is the child's answer grown by them. Placement and baselines shift the child by
 * the leading and top insets.
 */
#include "LayoutNode.h"

#include <algorithm>

namespace platform::view {

namespace {

class PaddingLayout : public LayoutNode {
public:
    PaddingLayout(EdgeInsets insets, LayoutNodePtr child) : insets_(insets), child_(std::move(child)) {}

    void place(Rect frame, RenderNode& parent) override {
        // The child keeps its own fitted size rather than being stretched to the inset frame, and
        // it is placed at the top-left inset. Trailing and bottom insets only count in the size.
        Size child = child_->sizeThatFits(inset(frame.size));
        child_->place({{frame.minX() + insets_.leading, frame.minY() + insets_.top}, child}, parent);
    }

    double firstBaseline(Size size) override {
        // Baselines are asked of the child at the size it gets inside `size`, then moved down by
        // the top inset: a top of 8 and a child baseline of 12 give 20.
        return insets_.top + child_->firstBaseline(child_->sizeThatFits(inset(size)));
    }

    double lastBaseline(Size size) override {
        return insets_.top + child_->lastBaseline(child_->sizeThatFits(inset(size)));
    }

protected:
    // The child is offered what is left inside the insets; negative insets
    // offer it more and let it reach out of the padded frame.
    Size computeSize(ProposedSize proposal) override {
        Size child = child_->sizeThatFits(inset(proposal));
        // A width of 100 with 10 on each side offers the child 80; if it takes 70, the padded
        // width is 90. The clamp keeps large negative insets from producing a negative size.
        return {std::max(0.0, child.width + horizontal()), std::max(0.0, child.height + vertical())};
    }

private:
    double horizontal() const { return insets_.leading + insets_.trailing; }
    double vertical() const { return insets_.top + insets_.bottom; }

    ProposedSize inset(ProposedSize proposal) const {
        auto shrink = [](std::optional<double> length, double by) -> std::optional<double> {
            if (!length)
                return std::nullopt;
            // A length shorter than the insets offers 0, never a negative: a width of 15 with 10
            // on each side offers 0. An unspecified length stays unspecified.
            return std::max(0.0, *length - by);
        };
        return {shrink(proposal.width, horizontal()), shrink(proposal.height, vertical())};
    }

    EdgeInsets insets_;
    LayoutNodePtr child_;
};

}  // namespace

LayoutNodePtr makePaddingLayout(const PaddingNode& node, LayoutNodePtr child) {
    return std::make_unique<PaddingLayout>(node.insets, std::move(child));
}

}  // namespace platform::view

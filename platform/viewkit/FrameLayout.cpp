/*
 * Implements the fixed and flexible frame modifiers as layout nodes sharing one base. The base
 * offers the child a proposal derived from the frame's settings and aligns it inside whatever size
 * the frame chose. A fixed frame replaces the given dimensions outright. A flexible frame clamps
 * the offer to its limits, or uses the ideal when nothing is offered, then pushes the child's size
 * towards the offer within those limits. Baselines are the child's, shifted by its aligned offset.
 */
#include "LayoutNode.h"

#include <algorithm>

namespace platform::view {

namespace {

// Places one child within the node's frame by an alignment; both frame
// kinds share it.
class AligningLayout : public LayoutNode {
public:
    AligningLayout(LayoutNodePtr child, Alignment alignment) : child_(std::move(child)), alignment_(alignment) {}

    void place(Rect frame, RenderNode& parent) override {
        // The child is measured again with the frame's chosen size as the proposal, not the
        // original offer; sizeThatFits keeps earlier answers, so repeats cost little.
        Rect rect = childRect(frame.size);
        child_->place(rect.offsetBy(frame.minX(), frame.minY()), parent);
    }

    double firstBaseline(Size size) override {
        Rect rect = childRect(size);
        // Example: in a 100-high frame, a centred 20-high child sits at 40; its baseline of 15
        // gives 55.
        return rect.minY() + child_->firstBaseline(rect.size);
    }

    double lastBaseline(Size size) override {
        Rect rect = childRect(size);
        return rect.minY() + child_->lastBaseline(rect.size);
    }

protected:
    virtual ProposedSize childProposal(ProposedSize proposal) const = 0;

    Rect childRect(Size size) {
        Size child = child_->sizeThatFits(childProposal(size));
        return {alignedOrigin(alignment_, size, child), child};
    }

    LayoutNodePtr child_;
    Alignment alignment_;
};

class FixedFrameLayout : public AligningLayout {
public:
    FixedFrameLayout(const FixedFrameNode& node, LayoutNodePtr child)
        : AligningLayout(std::move(child), node.alignment), width_(node.width), height_(node.height) {}

protected:
    ProposedSize childProposal(ProposedSize proposal) const override {
        // A set dimension overrides the offer. For example, width 50 offered (200, none) proposes
        // (50, none).
        return {width_ ? width_ : proposal.width, height_ ? height_ : proposal.height};
    }

    Size computeSize(ProposedSize proposal) override {
        Size child = child_->sizeThatFits(childProposal(proposal));
        // A dimension without a fixed value follows the child's size for that proposal.
        return {width_.value_or(child.width), height_.value_or(child.height)};
    }

private:
    std::optional<double> width_;
    std::optional<double> height_;
};

// One dimension of a flexible frame.
struct Limits {
    std::optional<double> min, ideal, max;

    // The offer clamped to the limits; without an offer, the ideal.
    std::optional<double> childProposal(std::optional<double> offered) const {
        // The ideal may itself be absent, which leaves the child to choose its own ideal size.
        if (!offered)
            return ideal;
        double value = *offered;
        if (max)
            value = std::min(value, *max);
        // min is applied after max, so min wins when it exceeds max.
        if (min)
            value = std::max(value, *min);
        return value;
    }

    // The child's length pushed towards the offer by the limits given, then
    // clamped to them.
    double chosen(std::optional<double> offered, double child) const {
        double value = child;
        if (min)
            value = std::max(*min, offered ? std::min(value, *offered) : value);
        if (max)
            value = std::min(*max, offered ? std::max(value, *offered) : value);
        return value;
    }
};

class FlexFrameLayout : public AligningLayout {
public:
    FlexFrameLayout(const FlexFrameNode& node, LayoutNodePtr child)
        : AligningLayout(std::move(child), node.limits.alignment),
          width_{node.limits.minWidth, node.limits.idealWidth, node.limits.maxWidth},
          height_{node.limits.minHeight, node.limits.idealHeight, node.limits.maxHeight} {}

protected:
    ProposedSize childProposal(ProposedSize proposal) const override {
        return {width_.childProposal(proposal.width), height_.childProposal(proposal.height)};
    }

    Size computeSize(ProposedSize proposal) override {
        Size child = child_->sizeThatFits(childProposal(proposal));
        // Each dimension is chosen independently, so a frame may follow the offer in one dimension
        // and the child in the other.
        return {width_.chosen(proposal.width, child.width), height_.chosen(proposal.height, child.height)};
    }

private:
    Limits width_;
    Limits height_;
};

}  // namespace

LayoutNodePtr makeFixedFrameLayout(const FixedFrameNode& node, LayoutNodePtr child) {
    return std::make_unique<FixedFrameLayout>(node, std::move(child));
}

LayoutNodePtr makeFlexFrameLayout(const FlexFrameNode& node, LayoutNodePtr child) {
    return std::make_unique<FlexFrameLayout>(node, std::move(child));
}

}  // namespace platform::view

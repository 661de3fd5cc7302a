#include "LayoutNode.h"

#include <algorithm>

namespace platform::view {

namespace {

constexpr double kDefaultMinLength = 8;

class SpacerLayout : public LayoutNode {
public:
    SpacerLayout(double minLength, std::optional<StackAxis> axis) : minLength_(minLength), axis_(axis) {}

    void place(Rect, RenderNode&) override {}
    bool isSpacer() const override { return true; }

protected:
    // Along its stack a spacer takes what it is offered, never less than its
    // minimum; across it, nothing. Outside a stack it grows both ways.
    Size computeSize(ProposedSize proposal) override {
        double width = std::max(minLength_, proposal.width.value_or(minLength_));
        double height = std::max(minLength_, proposal.height.value_or(minLength_));
        if (axis_ == StackAxis::horizontal)
            return {width, 0};
        if (axis_ == StackAxis::vertical)
            return {0, height};
        return {width, height};
    }

private:
    double minLength_;
    std::optional<StackAxis> axis_;
};

class EmptyLayout : public LayoutNode {
public:
    void place(Rect, RenderNode&) override {}
    bool isEmpty() const override { return true; }

protected:
    Size computeSize(ProposedSize) override { return {}; }
};

}  // namespace

LayoutNodePtr makeSpacerLayout(const SpacerNode& node, std::optional<StackAxis> axis) {
    return std::make_unique<SpacerLayout>(node.minLength.value_or(kDefaultMinLength), axis);
}

LayoutNodePtr makeEmptyLayout() { return std::make_unique<EmptyLayout>(); }

}  // namespace platform::view

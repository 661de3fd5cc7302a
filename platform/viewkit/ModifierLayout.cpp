/*
 * Builds the layout nodes for view modifiers that wrap a single child. Each factory at the bottom
 * returns a wrapper that forwards size and baselines to its child and differs only in how it
 * places it. Decorations place an extra node aligned within the child's frame. Groups wrap the
 * child's output in a render node of their own that carries opacity or a link URL. Fixed-size
 * wrappers withhold parts of the proposal, and widget-value wrappers write into the shared
 * LayoutContext as placement passes through them.
 */
#include "LayoutNode.h"

namespace platform::view {

namespace {

// A modifier that keeps its child's size and baselines.
class WrappingLayout : public LayoutNode {
public:
    // Takes sole ownership of the child. Every size, baseline, emptiness and spacer query below
    // goes straight to it, so a wrapper measures exactly like what it wraps.
    explicit WrappingLayout(LayoutNodePtr child) : child_(std::move(child)) {}

    double firstBaseline(Size size) override { return child_->firstBaseline(size); }
    double lastBaseline(Size size) override { return child_->lastBaseline(size); }
    bool isEmpty() const override { return child_->isEmpty(); }
    bool isSpacer() const override { return child_->isSpacer(); }

protected:
    Size computeSize(ProposedSize proposal) override { return child_->sizeThatFits(proposal); }

    LayoutNodePtr child_;
};

class DecorationLayout : public WrappingLayout {
public:
    DecorationLayout(const DecorationNode& node, LayoutNodePtr content, LayoutNodePtr decoration)
        : WrappingLayout(std::move(content)), decoration_(std::move(decoration)), alignment_(node.alignment),
          isOverlay_(node.isOverlay) {}

    // Children placed later draw over earlier ones. So an overlay places the content first and the
    // decoration after it, while a background places the decoration first and the content on top.
    void place(Rect frame, RenderNode& parent) override {
        if (isOverlay_)
            child_->place(frame, parent);
        // The decoration is offered the content's frame size, not an unbounded one, and whatever
        // it answers is aligned inside that frame.
        Size size = decoration_->sizeThatFits(frame.size);
        Point at = alignedOrigin(alignment_, frame.size, size);
        // The offset from alignedOrigin is relative to the frame's top-left, so it is added to
        // minX and minY to give an absolute frame, as every RenderNode frame is absolute.
        decoration_->place({{frame.minX() + at.x, frame.minY() + at.y}, size}, parent);
        if (!isOverlay_)
            child_->place(frame, parent);
    }

private:
    LayoutNodePtr decoration_;
    Alignment alignment_;
    bool isOverlay_;
};

// Opacity and links draw their child inside a node of their own.
class GroupLayout : public WrappingLayout {
public:
    GroupLayout(LayoutNodePtr child, RenderNode group) : WrappingLayout(std::move(child)), group_(std::move(group)) {}

    void place(Rect frame, RenderNode& parent) override {
        // group_ is copied on each place, so the template never gains a frame or children and the
        // layout can be placed again. The child's nodes go into the copy, which is appended to the
        // parent only after the child has filled it.
        RenderNode node = group_;
        node.frame = frame;
        child_->place(frame, node);
        parent.children.push_back(std::move(node));
    }

private:
    RenderNode group_;
};

class FixedSizeLayout : public WrappingLayout {
public:
    FixedSizeLayout(const FixedSizeNode& node, LayoutNodePtr child)
        : WrappingLayout(std::move(child)), horizontal_(node.horizontal), vertical_(node.vertical) {}

    // A parent that forces another size gets the ideal size centred in it.
    void place(Rect frame, RenderNode& parent) override {
        // The child is measured again with the same withheld proposal as in computeSize, so it
        // keeps its ideal size instead of taking the frame's.
        Size size = child_->sizeThatFits(fixed(frame.size));
        Point at = alignedOrigin(Alignment::center, frame.size, size);
        child_->place({{frame.minX() + at.x, frame.minY() + at.y}, size}, parent);
    }

    // At its ideal size a spacer no longer fills.
    bool isSpacer() const override { return false; }

protected:
    Size computeSize(ProposedSize proposal) override { return child_->sizeThatFits(fixed(proposal)); }

private:
    ProposedSize fixed(ProposedSize proposal) const {
        // Each axis marked fixed is sent as nullopt and the other keeps the parent's value. With
        // horizontal_ set, {100, 50} becomes {nullopt, 50}.
        return {horizontal_ ? std::nullopt : proposal.width, vertical_ ? std::nullopt : proposal.height};
    }

    bool horizontal_;
    bool vertical_;
};

// Widget-wide values: the outermost modifier placed first wins.
class WidgetValueLayout : public WrappingLayout {
public:
    WidgetValueLayout(LayoutNodePtr child, std::function<void()> record)
        : WrappingLayout(std::move(child)), record_(std::move(record)) {}

    void place(Rect frame, RenderNode& parent) override {
        // Recording happens before the child is placed, so an outer modifier writes the context
        // before any inner one. With the first-set checks in the lambdas below, that makes the
        // outermost value stick.
        record_();
        child_->place(frame, parent);
    }

private:
    std::function<void()> record_;
};

}  // namespace

LayoutNodePtr makeDecorationLayout(const DecorationNode& node, LayoutNodePtr content, LayoutNodePtr decoration) {
    return std::make_unique<DecorationLayout>(node, std::move(content), std::move(decoration));
}

LayoutNodePtr makeOpacityLayout(const OpacityNode& node, LayoutNodePtr child) {
    RenderNode group;
    group.opacity = node.opacity;
    return std::make_unique<GroupLayout>(std::move(child), std::move(group));
}

LayoutNodePtr makeFixedSizeLayout(const FixedSizeNode& node, LayoutNodePtr child) {
    return std::make_unique<FixedSizeLayout>(node, std::move(child));
}

LayoutNodePtr makeLinkLayout(const LinkNode& node, LayoutNodePtr label) {
    RenderNode link;
    link.kind = RenderNodeKind::link;
    link.url = node.url;
    return std::make_unique<GroupLayout>(std::move(label), std::move(link));
}

LayoutNodePtr makeWidgetURLLayout(const WidgetURLNode& node, LayoutNodePtr child, LayoutContext& context) {
    // The URL is captured by value and the context by reference, so the context must outlive the
    // placing of this layout. A modifier whose url is empty records nothing and leaves the slot to
    // an inner one.
    return std::make_unique<WidgetValueLayout>(std::move(child), [url = node.url, &context] {
        if (url && !context.widgetURL)
            context.widgetURL = url;
    });
}

LayoutNodePtr makeContainerBackgroundLayout(const ContainerBackgroundNode& node, LayoutNodePtr child,
                                            LayoutContext& context) {
    // Unlike the URL, the colour is recorded whenever the slot is still empty, with no check on
    // the colour itself.
    return std::make_unique<WidgetValueLayout>(std::move(child), [color = node.color, &context] {
        if (!context.containerBackground)
            context.containerBackground = color;
    });
}

}  // namespace platform::view

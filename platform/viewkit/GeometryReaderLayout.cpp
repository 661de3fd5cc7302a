#include "LayoutNode.h"

namespace platform::view {

namespace {

class GeometryReaderLayout : public LayoutNode {
public:
    GeometryReaderLayout(std::function<View(Size)> content, Environment environment, LayoutContext& context)
        : content_(std::move(content)), environment_(std::move(environment)), context_(context) {}

    // The content exists only once the size is known, so it is made here.
    void place(Rect frame, RenderNode& parent) override {
        if (!content_)
            return;
        LayoutNodePtr child = buildLayoutNode(content_(frame.size), environment_, context_, std::nullopt);
        Size size = child->sizeThatFits(frame.size);
        child->place({frame.origin, size}, parent);
    }

protected:
    Size computeSize(ProposedSize proposal) override {
        return {proposal.width.value_or(10), proposal.height.value_or(10)};
    }

private:
    std::function<View(Size)> content_;
    Environment environment_;
    LayoutContext& context_;
};

}  // namespace

LayoutNodePtr makeGeometryReaderLayout(const GeometryReaderNode& node, const Environment& environment,
                                       LayoutContext& context) {
    return std::make_unique<GeometryReaderLayout>(node.content, environment, context);
}

}  // namespace platform::view

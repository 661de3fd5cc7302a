#include "LayoutNode.h"

namespace platform::view {

namespace {

class GeometryReaderLayout : public LayoutNode {
public:
    GeometryReaderLayout(std::shared_ptr<const GeometryReaderNode> node, Environment environment,
                         LayoutContext& context)
        : node_(std::move(node)), environment_(std::move(environment)), context_(context) {}

    // The content exists only once the size is known, so it is made here.
    void place(Rect frame, RenderNode& parent) override {
        if (!node_->content)
            return;
        LayoutNodePtr child = buildLayoutNode(node_->content(frame.size), environment_, context_, std::nullopt);
        Size size = child->sizeThatFits(frame.size);
        child->place({frame.origin, size}, parent);
    }

protected:
    Size computeSize(ProposedSize proposal) override {
        return {proposal.width.value_or(10), proposal.height.value_or(10)};
    }

private:
    // The view's own: the content function, and all it holds, is not copied.
    std::shared_ptr<const GeometryReaderNode> node_;
    Environment environment_;
    LayoutContext& context_;
};

}  // namespace

LayoutNodePtr makeGeometryReaderLayout(std::shared_ptr<const GeometryReaderNode> node, const Environment& environment,
                                       LayoutContext& context) {
    return std::make_unique<GeometryReaderLayout>(std::move(node), environment, context);
}

}  // namespace platform::view

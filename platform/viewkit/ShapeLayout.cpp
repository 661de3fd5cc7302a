/*
 * Lays out shape and colour views: each takes whatever size it is proposed, with 10 for a
 * dimension left open, and on placement appends one render node to its parent. A shape without a
 * path function still gets a node carrying its fill and stroke, on the node's default path.
 */
#include "LayoutNode.h"

namespace platform::view {

namespace {

// Shapes and colours fill whatever they are offered.
Size filling(ProposedSize proposal) { return {proposal.width.value_or(10), proposal.height.value_or(10)}; }

class ShapeLayout : public LayoutNode {
public:
    explicit ShapeLayout(std::shared_ptr<const ShapeNode> shape) : shape_(std::move(shape)) {}

    void place(Rect frame, RenderNode& parent) override {
        RenderNode node;
        node.kind = RenderNodeKind::shape;
        node.frame = frame;
        // The path is built in a rect of the frame's size at the origin and then moved: a frame at
        // (20, 30) of 40 x 40 asks for {0, 0, 40, 40} and shifts it by 20, 30.
        if (shape_->pathInRect)
            node.shape.path = shape_->pathInRect({{0, 0}, frame.size}).offsetBy(frame.minX(), frame.minY());
        node.shape.fill = shape_->fill;
        node.shape.stroke = shape_->stroke;
        node.shape.strokeStyle = shape_->strokeStyle;
        parent.children.push_back(std::move(node));
    }

protected:
    // A proposal of width 100 and no height gives 100 x 10.
    Size computeSize(ProposedSize proposal) override { return filling(proposal); }

private:
    // The view's own: its path function is not copied for every layout.
    std::shared_ptr<const ShapeNode> shape_;
};

class ColorLayout : public LayoutNode {
public:
    explicit ColorLayout(Color color) : color_(color) {}

    void place(Rect frame, RenderNode& parent) override {
        RenderNode node;
        node.kind = RenderNodeKind::color;
        node.frame = frame;
        node.color = color_;
        parent.children.push_back(std::move(node));
    }

protected:
    Size computeSize(ProposedSize proposal) override { return filling(proposal); }

private:
    Color color_;
};

}  // namespace

LayoutNodePtr makeShapeLayout(std::shared_ptr<const ShapeNode> node) {
    return std::make_unique<ShapeLayout>(std::move(node));
}

// Only the colour is kept, so the ColorNode need not outlive the layout.
LayoutNodePtr makeColorLayout(const ColorNode& node) { return std::make_unique<ColorLayout>(node.color); }

}  // namespace platform::view

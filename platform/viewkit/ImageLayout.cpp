/*
 * Lays out a named image as a leaf node. Its natural size comes from the image size service, or is
 * 24 × 24 when there is no service or no known size. Template images are tinted with the
 * environment's foreground colour, or the primary colour when none is set. Placing adds one image
 * render node with the given frame.
 */
#include "LayoutNode.h"

namespace platform::view {

namespace {

class ImageLayout : public LayoutNode {
public:
    ImageLayout(std::string name, Size natural, bool resizable, std::optional<Color> tint)
        : name_(std::move(name)), natural_(natural), resizable_(resizable), tint_(tint) {}

    void place(Rect frame, RenderNode& parent) override {
        RenderNode node;
        node.kind = RenderNodeKind::image;
        node.frame = frame;
        node.image = {name_, tint_};
        parent.children.push_back(std::move(node));
    }

protected:
    Size computeSize(ProposedSize proposal) override {
        // A resizable image takes each offered dimension and keeps its natural length only where
        // none is offered, so its aspect ratio is not kept.
        if (!resizable_)
            return natural_;
        return {proposal.width.value_or(natural_.width), proposal.height.value_or(natural_.height)};
    }

private:
    std::string name_;
    Size natural_;
    bool resizable_;
    std::optional<Color> tint_;
};

}  // namespace

LayoutNodePtr makeImageLayout(const ImageNode& node, const Environment& env, LayoutContext& context) {
    std::optional<Size> natural;
    if (context.services.imageSizes)
        natural = context.services.imageSizes->imageSize(node.name);
    std::optional<Color> tint;
    // Only template images carry a tint; other modes leave it empty and draw in their own colours.
    if (node.mode == ImageRenderingMode::template_)
        tint = env.foregroundColor().value_or(primaryColor());
    return std::make_unique<ImageLayout>(node.name, natural.value_or(Size{24, 24}), node.resizable, tint);
}

}  // namespace platform::view

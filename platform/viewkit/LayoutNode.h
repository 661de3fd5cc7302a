#pragma once

// The layout's working tree: one node per laid-out view, made afresh for
// every layout from the view values and the environment.

#include "Layout.h"
#include "ViewNode.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace platform::view {

// A size offered to a child. An absent dimension asks for the child's ideal
// size; 0 for its smallest, infinity for its largest.
struct ProposedSize {
    std::optional<double> width;
    std::optional<double> height;

    ProposedSize() = default;
    ProposedSize(std::optional<double> w, std::optional<double> h) : width(w), height(h) {}
    ProposedSize(Size size) : width(size.width), height(size.height) {}

    friend bool operator==(const ProposedSize&, const ProposedSize&) = default;
};

// What one layout pass shares: the services, and the widget-wide values
// the first modifier placed (outermost first) sets.
struct LayoutContext {
    const LayoutServices& services;
    std::optional<Url> widgetURL;
    std::optional<Color> containerBackground;
};

class LayoutNode {
public:
    virtual ~LayoutNode() = default;

    // The size the node chooses for `proposal`. Parents ask several times
    // while they share out space, so answers are kept.
    Size sizeThatFits(ProposedSize proposal);

    // Appends what the node draws in `frame` (absolute) to `parent`'s children.
    virtual void place(Rect frame, RenderNode& parent) = 0;

    // Distances from the top of a frame of `size` to the baseline of the first
    // and the last line of text; a node without text answers its height.
    virtual double firstBaseline(Size size) { return size.height; }
    virtual double lastBaseline(Size size) { return size.height; }

    // Empty views take no space and stacks skip them.
    virtual bool isEmpty() const { return false; }

    // Spacers only fill what is left, so a stack serves its other children
    // before them.
    virtual bool isSpacer() const { return false; }

    // The width the node takes for every proposal of width 0, whatever the
    // height, when it knows it without laying anything out. A row wants each
    // child's smallest width only to rank them, and a text offered no width
    // takes none, however many lines it would break into.
    virtual std::optional<double> widthOfferedNone() { return std::nullopt; }

protected:
    virtual Size computeSize(ProposedSize proposal) = 0;

private:
    // Nearly every node is asked about one or two proposals: those are kept
    // in the node, any further ones aside.
    static constexpr std::size_t kKeptInNode = 2;
    std::array<std::pair<ProposedSize, Size>, kKeptInNode> firstSizes_;
    std::size_t firstSizeCount_ = 0;
    std::vector<std::pair<ProposedSize, Size>> moreSizes_;
};

using LayoutNodePtr = std::unique_ptr<LayoutNode>;

// The node of `view` in `environment`. `stackAxis` is the axis of the stack
// the view sits in, for spacers; modifiers keep it, other containers reset it.
LayoutNodePtr buildLayoutNode(const View& view, const Environment& environment, LayoutContext& context,
                              std::optional<StackAxis> stackAxis);

// The phone's primary label colour: texts and template images without a
// colour of their own.
Color primaryColor();

// Where a child of `child` length goes in `container` length.
double alignedOffset(HorizontalAlignment alignment, double container, double child);
double alignedOffset(VerticalAlignment alignment, double container, double child);
Point alignedOrigin(Alignment alignment, Size container, Size child);

// The factories of the node kinds, one file each.
LayoutNodePtr makeEmptyLayout();
LayoutNodePtr makeTextLayout(const TextNode& node, const Environment& environment, LayoutContext& context);
LayoutNodePtr makeImageLayout(const ImageNode& node, const Environment& environment, LayoutContext& context);
// A node given by pointer lies in the view's node, which the pointer keeps.
LayoutNodePtr makeShapeLayout(std::shared_ptr<const ShapeNode> node);
LayoutNodePtr makeColorLayout(const ColorNode& node);
LayoutNodePtr makeSpacerLayout(const SpacerNode& node, std::optional<StackAxis> stackAxis);
LayoutNodePtr makeStackLayout(const StackNode& node, std::vector<LayoutNodePtr> children);
LayoutNodePtr makeZStackLayout(const ZStackNode& node, std::vector<LayoutNodePtr> children);
LayoutNodePtr makeGeometryReaderLayout(std::shared_ptr<const GeometryReaderNode> node, const Environment& environment,
                                       LayoutContext& context);
LayoutNodePtr makeFixedFrameLayout(const FixedFrameNode& node, LayoutNodePtr child);
LayoutNodePtr makeFlexFrameLayout(const FlexFrameNode& node, LayoutNodePtr child);
LayoutNodePtr makePaddingLayout(const PaddingNode& node, LayoutNodePtr child);
LayoutNodePtr makeDecorationLayout(const DecorationNode& node, LayoutNodePtr content, LayoutNodePtr decoration);
LayoutNodePtr makeOpacityLayout(const OpacityNode& node, LayoutNodePtr child);
LayoutNodePtr makeFixedSizeLayout(const FixedSizeNode& node, LayoutNodePtr child);
LayoutNodePtr makeLinkLayout(const LinkNode& node, LayoutNodePtr label);
LayoutNodePtr makeWidgetURLLayout(const WidgetURLNode& node, LayoutNodePtr child, LayoutContext& context);
LayoutNodePtr makeContainerBackgroundLayout(const ContainerBackgroundNode& node, LayoutNodePtr child,
                                            LayoutContext& context);

}  // namespace platform::view

/*
 * Holds the data inside a view as one variant of node types. Leaf nodes (empty, text, image,
 * shape, color, spacer) carry only their own settings. Stacks hold child View values. Modifier
 * nodes wrap one View in `content` together with the setting they apply. The two reader nodes hold
 * a function that builds their content from a size or an environment passed to it.
 */
#pragma once

// The inside of a view value: one node per primitive or modifier. Only the
// view functions build nodes and only the layout reads them.

#include "View.h"

#include <variant>

namespace platform::view {

enum class StackAxis { horizontal, vertical };

struct EmptyNode {};

struct TextNode {
    std::vector<TextRun> runs;
};

struct ImageNode {
    std::string name;
    ImageRenderingMode mode = ImageRenderingMode::original;
    bool resizable = false;
};

struct ShapeNode {
    // The path is asked for with a rect, so one shape fits whatever rect it is given.
    std::function<Path(Rect)> pathInRect;
    // Fill and stroke are independent: either, both or neither may be set.
    std::optional<Color> fill;
    std::optional<Color> stroke;
    StrokeStyle strokeStyle;
};

struct ColorNode {
    Color color;
};

struct SpacerNode {
    std::optional<double> minLength;
};

struct StackNode {
    StackAxis axis = StackAxis::vertical;
    HorizontalAlignment horizontal = HorizontalAlignment::center;  // of a vertical stack
    VerticalAlignment vertical = VerticalAlignment::center;        // of a horizontal stack
    std::optional<double> spacing;
    std::vector<View> children;
};

struct ZStackNode {
    Alignment alignment;
    std::vector<View> children;
};

struct GeometryReaderNode {
    std::function<View(Size)> content;
};

struct EnvironmentReaderNode {
    std::function<View(const Environment&)> content;
};

struct FixedFrameNode {
    View content;
    // Each axis is optional on its own, so a frame may fix only the width or only the height.
    std::optional<double> width;
    std::optional<double> height;
    Alignment alignment;
};

struct FlexFrameNode {
    View content;
    FrameLimits limits;
};

struct PaddingNode {
    View content;
    EdgeInsets insets;
};

// A background or an overlay.
struct DecorationNode {
    View content;
    View decoration;
    Alignment alignment;
    // False makes the node a background and true makes it an overlay.
    bool isOverlay = false;
};

struct OpacityNode {
    View content;
    double opacity = 1;
};

struct FixedSizeNode {
    View content;
    // Both flags start true, so both axes are fixed unless one is turned off.
    bool horizontal = true;
    bool vertical = true;
};

struct EnvironmentModifierNode {
    View content;
    std::function<void(Environment&)> modify;
};

struct LinkNode {
    Url url;
    View label;
};

struct WidgetURLNode {
    View content;
    std::optional<Url> url;
};

struct ContainerBackgroundNode {
    View content;
    Color color;
};

struct ViewNode {
    // A default-constructed ViewNode holds EmptyNode, because std::variant default-constructs its
    // first alternative.
    std::variant<EmptyNode, TextNode, ImageNode, ShapeNode, ColorNode, SpacerNode, StackNode, ZStackNode,
                 GeometryReaderNode, EnvironmentReaderNode, FixedFrameNode, FlexFrameNode, PaddingNode,
                 DecorationNode, OpacityNode, FixedSizeNode, EnvironmentModifierNode, LinkNode, WidgetURLNode,
                 ContainerBackgroundNode>
        value;
};

}  // namespace platform::view

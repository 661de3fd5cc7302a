#pragma once

#include "Alignment.h"
#include "Environment.h"
#include "Font.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Url.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Path.h"

#include <concepts>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::view {

struct ViewNode;

// "As wide (or high) as offered", for flexible frames.
inline constexpr double infinity = std::numeric_limits<double>::infinity();

// The limits of a flexible frame; a limit left out does not constrain.
struct FrameLimits {
    std::optional<double> minWidth{};
    std::optional<double> idealWidth{};
    std::optional<double> maxWidth{};
    std::optional<double> minHeight{};
    std::optional<double> idealHeight{};
    std::optional<double> maxHeight{};
    Alignment alignment = Alignment::center;
};

enum class ContainerBackgroundPlacement { widget };

// A view value: an immutable tree of primitives and modifiers, cheap to copy
// (copies share the tree). A default view is empty: it takes no space and
// stacks leave it out, spacing included.
//
// A type of the widget code with `View body() const` converts to a View.
//
// Layout follows the proposal rule: a parent proposes a size, the child
// chooses its own, the parent places it. Each modifier below says what it
// proposes and what size it chooses.
class View {
public:
    View();
    explicit View(std::shared_ptr<const ViewNode> node) : node_(std::move(node)) {}

    template <class T>
        requires(!std::derived_from<T, View>) && requires(const T& v) {
            { v.body() } -> std::convertible_to<View>;
        }
    View(const T& custom) : View(custom.body()) {}

    // Fixed width and/or height; a dimension left out is the child's. The
    // child is proposed the fixed size and placed by `alignment`. A negative
    // length counts as 0, an infinite or NaN one as left out.
    View frame(std::optional<double> width, std::optional<double> height,
               Alignment alignment = Alignment::center) const;
    // The offer clamped to the limits is proposed to the child; the frame
    // then takes the child's size pushed towards the offer and clamped, so
    // `maxWidth: infinity` fills the offered width.
    View frame(const FrameLimits& limits) const;

    View padding(double length) const;
    View padding(Edges edges, double length) const;
    View padding(const EdgeInsets& insets) const;

    // Drawn behind (or over) this view, proposed this view's size and
    // placed by `alignment`; the size is this view's.
    View background(const View& view, Alignment alignment = Alignment::center) const;
    View background(const Color& color) const;
    View overlay(const View& view, Alignment alignment = Alignment::center) const;

    View opacity(double opacity) const;
    // The view's ideal size in the fixed directions, whatever is offered.
    View fixedSize() const;
    View fixedSize(bool horizontal, bool vertical) const;

    // Inherited text style.
    View font(const Font& font) const;
    View foregroundColor(const Color& color) const;
    View lineLimit(std::optional<int> limit) const;
    View multilineTextAlignment(TextAlignment alignment) const;

    // The deep link a tap on the widget opens outside its links; an absent
    // URL sets none.
    View widgetURL(const std::optional<Url>& url) const;
    // The widget's background, filling the whole widget behind its margins.
    View containerBackground(const Color& color, ContainerBackgroundPlacement placement) const;

    const std::shared_ptr<const ViewNode>& node() const { return node_; }

private:
    std::shared_ptr<const ViewNode> node_;
};

// One run of a text; a run without font or colour takes the text's, then the
// inherited one.
struct TextRun {
    std::string text{};
    std::optional<Date> timerDate{};
    std::optional<Font> font{};
    std::optional<Color> color{};
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Text made of styled runs. It takes the width it needs up to the width
// offered, wrapping at spaces, and as many lines as fit the height offered
// (at least one) or its line limit.
class Text : public View {
public:
    // The text as it is, not looked up, but without the plural variants
    // that a looked-up text carries hidden at its end (platform::displayText):
    // they are for the format functions, never to be shown.
    explicit Text(std::string verbatim);
    explicit Text(const char* verbatim) : Text(std::string(verbatim)) {}

    // The text of `key` in the main bundle's default string table, in the
    // device language, used as a format for `args`; the key itself when the
    // table lacks it. Text::localized(" %@", {"left"}) reads " left".
    static Text localized(const std::string& key, std::initializer_list<FormatArg> args = {});

    // A live timer: the time between `date` and the moment it is drawn,
    // counting down to a date ahead and up from a date passed ("4:59:59").
    static Text timer(Date date);

    // Style the runs that have none of their own. A text styled in a chain
    // hands its runs on rather than copying them.
    Text font(const Font& font) const&;
    Text font(const Font& font) &&;
    Text foregroundColor(const Color& color) const&;
    Text foregroundColor(const Color& color) &&;

    // One text of the runs of both, each keeping its own style.
    friend Text operator+(const Text& a, const Text& b);

    // The runs live in the text's node only: a text is made for every entry
    // drawn, and a second copy would be made with it.
    const std::vector<TextRun>& runs() const;

private:
    explicit Text(std::vector<TextRun> runs);
    // The runs, taken from the node when this text is its only holder.
    std::vector<TextRun> takeRuns() &&;
};

enum class ImageRenderingMode { original, template_ };

// An image of the main bundle by name. It keeps its own size whatever is
// offered, unless made resizable. A template image is drawn in the inherited
// foreground colour.
class Image : public View {
public:
    explicit Image(std::string name);

    Image renderingMode(ImageRenderingMode mode) const;
    Image resizable() const;

private:
    Image(std::string name, ImageRenderingMode mode, bool resizable);
    std::string name_;
    ImageRenderingMode mode_ = ImageRenderingMode::original;
    bool resizable_ = false;
};

// A path drawn in whatever rectangle is offered (10 × 10 when none is). The
// function receives the rectangle with origin (0, 0).
class Shape {
public:
    explicit Shape(std::function<Path(Rect)> pathInRect);
    // A path drawn as it is, wherever the shape is placed.
    explicit Shape(Path path);
    static Shape rectangle();

    View fill(const Color& color) const;
    View stroke(const Color& color, const StrokeStyle& style) const;

private:
    std::function<Path(Rect)> pathInRect_;
};

View EmptyView();

// Children one under the other (or side by side), `spacing` apart (8 when
// left out). The space offered along the stack goes to the least flexible
// children first, each taking an equal share of what is left.
View VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<View> children);
View VStack(std::vector<View> children);
View HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children);
View HStack(std::vector<View> children);
// Children over each other, later over earlier; the stack is as large as its
// largest child in each direction.
View ZStack(Alignment alignment, std::vector<View> children);
View ZStack(std::vector<View> children);

// Flexible space along the stack it is in (both ways outside a stack), at
// least `minLength` long (8 when left out).
View Spacer(std::optional<double> minLength = std::nullopt);

// The offered size filled with a colour.
View ColorView(const Color& color);

// Takes the whole offer (10 × 10 when none) and lays out the view made from
// that size at its top-leading corner.
View GeometryReader(std::function<View(Size)> content);
// The view made from the environment where it is laid out.
View EnvironmentReader(std::function<View(const Environment&)> content);

// A tap target that opens `url`, laid out as its label.
View Link(const Url& url, const View& label);

// The colour with its alpha multiplied by `opacity` in both appearances
// (the phone's colour opacity).
Color opacity(const Color& color, double opacity);

}  // namespace platform::view

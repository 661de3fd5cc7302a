/*
 * Builds view values: each primitive and modifier ends in make, which wraps its inputs in a new
 * node that holds the receiving view as its child, so a chain of calls yields a tree whose
 * outermost node is the last modifier applied. Inherited text style on a plain view becomes an
 * environment-modifier node carrying a lambda, whereas Text's own font and foregroundColor write
 * into its runs. A Text keeps its runs only in its TextNode, and a temporary Text that alone holds
 * that node moves them out instead of copying.
 */
#include "View.h"

#include "ViewNode.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/FormatConfig.h"

#include <algorithm>
#include <cmath>

namespace platform::view {

namespace {

// Nodes are made mutable and shared as constant, so that a text that is
// the only holder of its node may still hand its runs on.
template <class T>
View make(T node) {
    return View(std::make_shared<ViewNode>(ViewNode{std::move(node)}));
}

// The lambdas below capture their value by copy, so a view keeps its style after the caller's font
// or colour is gone.
View environmentModifier(const View& content, std::function<void(Environment&)> modify) {
    return make(EnvironmentModifierNode{content, std::move(modify)});
}

}  // namespace

// Each default view allocates its own EmptyNode rather than sharing one.
View::View() : node_(std::make_shared<const ViewNode>(ViewNode{EmptyNode{}})) {}

View View::frame(std::optional<double> width, std::optional<double> height, Alignment alignment) const {
    // Sizes computed from small widgets can come out negative (half a height
    // less a line width); such a frame is empty rather than inside out.
    auto valid = [](std::optional<double> length) -> std::optional<double> {
        // None, infinity and NaN become none; -3 becomes 0 and 12 stays 12.
        if (!length || !std::isfinite(*length))
            return std::nullopt;
        return std::max(0.0, *length);
    };
    return make(FixedFrameNode{*this, valid(width), valid(height), alignment});
}

View View::frame(const FrameLimits& limits) const { return make(FlexFrameNode{*this, limits}); }

View View::padding(double length) const { return padding(Edges::all, length); }

// Only the edges named in `edges` get `length`; Edges::top with 4 sets top to 4 and leaves the
// other insets at their defaults.
View View::padding(Edges edges, double length) const {
    EdgeInsets insets;
    if (contains(edges, Edges::top))
        insets.top = length;
    if (contains(edges, Edges::leading))
        insets.leading = length;
    if (contains(edges, Edges::bottom))
        insets.bottom = length;
    if (contains(edges, Edges::trailing))
        insets.trailing = length;
    return padding(insets);
}

View View::padding(const EdgeInsets& insets) const { return make(PaddingNode{*this, insets}); }

// The last field tells a background (false) from an overlay (true); both keep the content as the
// first child.
View View::background(const View& view, Alignment alignment) const {
    return make(DecorationNode{*this, view, alignment, false});
}

// A colour background is a ColorView, so it fills the size it is proposed.
View View::background(const Color& color) const { return background(ColorView(color)); }

View View::overlay(const View& view, Alignment alignment) const {
    return make(DecorationNode{*this, view, alignment, true});
}

View View::opacity(double opacity) const { return make(OpacityNode{*this, opacity}); }

View View::fixedSize() const { return fixedSize(true, true); }

View View::fixedSize(bool horizontal, bool vertical) const {
    return make(FixedSizeNode{*this, horizontal, vertical});
}

View View::font(const Font& font) const {
    return environmentModifier(*this, [font](Environment& env) { env.setFont(font); });
}

View View::foregroundColor(const Color& color) const {
    return environmentModifier(*this, [color](Environment& env) { env.setForegroundColor(color); });
}

View View::lineLimit(std::optional<int> limit) const {
    return environmentModifier(*this, [limit](Environment& env) { env.setLineLimit(limit); });
}

View View::multilineTextAlignment(TextAlignment alignment) const {
    return environmentModifier(*this, [alignment](Environment& env) { env.setMultilineTextAlignment(alignment); });
}

View View::widgetURL(const std::optional<Url>& url) const { return make(WidgetURLNode{*this, url}); }

// The placement is not stored; only the colour reaches the node.
View View::containerBackground(const Color& color, ContainerBackgroundPlacement) const {
    return make(ContainerBackgroundNode{*this, color});
}

// A verbatim text is one run with no timer, font or colour, so later styling and the environment
// supply those.
Text::Text(std::string verbatim) : Text(std::vector<TextRun>{TextRun{displayText(verbatim), {}, {}, {}}}) {}

Text::Text(std::vector<TextRun> runs) : View(make(TextNode{std::move(runs)})) {}

// Text's constructors always store a TextNode, so std::get finds one here.
const std::vector<TextRun>& Text::runs() const { return std::get<TextNode>(node()->value).runs; }

// Without a main bundle the key itself is the text.
Text Text::localized(const std::string& key, std::initializer_list<FormatArg> args) {
    auto bundle = Bundle::mainBundle();
    std::string text = bundle ? bundle->localizedStringForKey(key, std::nullopt, std::nullopt) : key;
    // A key without arguments is plain text: a "%" in it is no specifier.
    if (args.size() == 0)
        return Text(std::move(text));
    return Text(format(text, args));
}

// The run's text stays empty; the painter replaces it with timerText at the moment of drawing.
Text Text::timer(Date date) { return Text(std::vector<TextRun>{TextRun{"", date, {}, {}}}); }

// Another holder of the node could still read the runs, so they are copied; otherwise they are
// moved out and the node keeps emptied runs that only this expiring text could reach.
std::vector<TextRun> Text::takeRuns() && {
    if (node().use_count() != 1)
        return runs();
    return std::move(const_cast<TextNode&>(std::get<TextNode>(node()->value)).runs);
}

namespace {

// Only runs without a font get one, so in text.font(a).font(b) the inner a wins.
std::vector<TextRun> withFont(std::vector<TextRun> runs, const Font& font) {
    for (auto& run : runs)
        if (!run.font)
            run.font = font;
    return runs;
}

std::vector<TextRun> withColor(std::vector<TextRun> runs, const Color& color) {
    for (auto& run : runs)
        if (!run.color)
            run.color = color;
    return runs;
}

}  // namespace

// The lvalue form copies the runs; the rvalue form below takes them through takeRuns.
Text Text::font(const Font& font) const& { return Text(withFont(runs(), font)); }

Text Text::font(const Font& font) && { return Text(withFont(std::move(*this).takeRuns(), font)); }

Text Text::foregroundColor(const Color& color) const& { return Text(withColor(runs(), color)); }

Text Text::foregroundColor(const Color& color) && { return Text(withColor(std::move(*this).takeRuns(), color)); }

// a's runs come first; each run keeps its own optional style, so a later font or colour fills the
// gaps in both halves.
Text operator+(const Text& a, const Text& b) {
    auto runs = a.runs();
    runs.insert(runs.end(), b.runs().begin(), b.runs().end());
    return Text(std::move(runs));
}

Image::Image(std::string name) : Image(std::move(name), ImageRenderingMode::original, false) {}

// The name, mode and resizable flag are kept beside the node so renderingMode and resizable can
// build a fresh Image; neither changes this one.
Image::Image(std::string name, ImageRenderingMode mode, bool resizable)
    : View(make(ImageNode{name, mode, resizable})), name_(std::move(name)), mode_(mode), resizable_(resizable) {}

Image Image::renderingMode(ImageRenderingMode mode) const { return Image(name_, mode, resizable_); }

Image Image::resizable() const { return Image(name_, mode_, true); }

Shape::Shape(std::function<Path(Rect)> pathInRect) : pathInRect_(std::move(pathInRect)) {}

// The rectangle is ignored, so the path keeps its own coordinates.
Shape::Shape(Path path) : pathInRect_([path = std::move(path)](Rect) { return path; }) {}

// The rectangle's four corners, joined and closed into one subpath.
Shape Shape::rectangle() {
    return Shape([](Rect rect) {
        Path path;
        path.move({rect.minX(), rect.minY()});
        path.addLine({rect.maxX(), rect.minY()});
        path.addLine({rect.maxX(), rect.maxY()});
        path.addLine({rect.minX(), rect.maxY()});
        path.closeSubpath();
        return path;
    });
}

// fill sets only the fill colour; stroke below sets only the stroke colour and style.
View Shape::fill(const Color& color) const { return make(ShapeNode{pathInRect_, color, std::nullopt, {}}); }

View Shape::stroke(const Color& color, const StrokeStyle& style) const {
    return make(ShapeNode{pathInRect_, std::nullopt, color, style});
}

View EmptyView() { return View(); }

// Only the alignment across the stack's axis is passed on; the other alignment is set to center,
// and HStack does the reverse.
View VStack(HorizontalAlignment alignment, std::optional<double> spacing, std::vector<View> children) {
    return make(StackNode{StackAxis::vertical, alignment, VerticalAlignment::center, spacing, std::move(children)});
}

View VStack(std::vector<View> children) { return VStack(HorizontalAlignment::center, std::nullopt, std::move(children)); }

View HStack(VerticalAlignment alignment, std::optional<double> spacing, std::vector<View> children) {
    return make(StackNode{StackAxis::horizontal, HorizontalAlignment::center, alignment, spacing, std::move(children)});
}

View HStack(std::vector<View> children) { return HStack(VerticalAlignment::center, std::nullopt, std::move(children)); }

View ZStack(Alignment alignment, std::vector<View> children) { return make(ZStackNode{alignment, std::move(children)}); }

View ZStack(std::vector<View> children) { return ZStack(Alignment::center, std::move(children)); }

View Spacer(std::optional<double> minLength) { return make(SpacerNode{minLength}); }

View ColorView(const Color& color) { return make(ColorNode{color}); }

View GeometryReader(std::function<View(Size)> content) { return make(GeometryReaderNode{std::move(content)}); }

View EnvironmentReader(std::function<View(const Environment&)> content) {
    return make(EnvironmentReaderNode{std::move(content)});
}

View Link(const Url& url, const View& label) { return make(LinkNode{url, label}); }

// A colour with alpha 0.8 at opacity 0.5 gets alpha 0.4; a colour that is not dynamic returns only
// its light resolution, and a dynamic one is rebuilt with both appearances scaled.
Color opacity(const Color& color, double opacity) {
    Color light = color.resolved(Appearance::light);
    Color scaledLight = light.withAlpha(light.alpha() * opacity);
    if (!color.isDynamic())
        return scaledLight;
    Color dark = color.resolved(Appearance::dark);
    return Color::dynamic(scaledLight, dark.withAlpha(dark.alpha() * opacity));
}

}  // namespace platform::view

/*
 * Ties the layout together. It holds process-wide default services behind a mutex and keeps each
 * node's size answers. It computes aligned positions and turns a View tree into layout nodes by
 * visiting every node variant. layout() builds the root, offers it the whole widget, centres its
 * chosen size, and copies into the render tree the widget-wide values that modifiers left in the
 * context.
 */
#include "Layout.h"

#include "BundleImageSizes.h"
#include "LayoutNode.h"
#include "PangoTextMeasurer.h"

#include "platform/foundation/ProcessState.h"

#include <mutex>
#include <type_traits>

namespace platform::view {

namespace {

std::mutex& defaultsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Made for the main bundle of the moment, which a test may change.
std::optional<LayoutServices>& defaultServices() {
    static std::optional<LayoutServices> services;
    // A reset clears the services, so the next defaults() builds them anew for whatever main
    // bundle is current then.
    static const bool registered = ProcessState::onReset([] {
        std::lock_guard lock(defaultsMutex());
        services.reset();
    });
    (void)registered;
    return services;
}

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

LayoutServices LayoutServices::defaults() {
    std::lock_guard lock(defaultsMutex());
    auto& services = defaultServices();
    // Built lazily on first use. The font map and image sizes are fetched while the mutex is held.
    if (!services)
        services = LayoutServices{std::make_shared<PangoTextMeasurer>(FontMap::forMainBundle()),
                                  BundleImageSizes::forBundle()};
    // Returned by value, so callers get copies holding the same shared pointers.
    return *services;
}

void LayoutServices::setDefaults(LayoutServices services) {
    std::lock_guard lock(defaultsMutex());
    // This also replaces lazily made defaults. A later reset drops these, and defaults() goes back
    // to the bundle-based ones.
    defaultServices() = std::move(services);
}

Color primaryColor() { return Color::dynamic(Color::black(), Color::white()); }

Size LayoutNode::sizeThatFits(ProposedSize proposal) {
    // Proposals compare exactly, dimension by dimension, so an absent width and a width of 0 are
    // separate entries.
    for (std::size_t i = 0; i < firstSizeCount_; ++i)
        if (firstSizes_[i].first == proposal)
            return firstSizes_[i].second;
    for (const auto& [p, size] : moreSizes_)
        if (p == proposal)
            return size;
    Size size = computeSize(proposal);
    // The first two distinct proposals go into the array and any further ones into the vector. No
    // entry is dropped while the node lives.
    if (firstSizeCount_ < kKeptInNode)
        firstSizes_[firstSizeCount_++] = {proposal, size};
    else
        moreSizes_.emplace_back(proposal, size);
    return size;
}

double alignedOffset(HorizontalAlignment alignment, double container, double child) {
    switch (alignment) {
    case HorizontalAlignment::leading: return 0;
    // The offset is negative when the child is larger, so it overhangs both sides evenly:
    // container 100 and child 140 give -20.
    case HorizontalAlignment::center: return (container - child) / 2;
    case HorizontalAlignment::trailing: return container - child;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

double alignedOffset(VerticalAlignment alignment, double container, double child) {
    switch (alignment) {
    // Outside a row of texts a baseline guide has nothing to line up with.
    case VerticalAlignment::top:
    case VerticalAlignment::firstTextBaseline:
    case VerticalAlignment::lastTextBaseline: return 0;
    case VerticalAlignment::center: return (container - child) / 2;
    case VerticalAlignment::bottom: return container - child;
    }
    return 0;
}

Point alignedOrigin(Alignment alignment, Size container, Size child) {
    return {alignedOffset(alignment.horizontal, container.width, child.width),
            alignedOffset(alignment.vertical, container.height, child.height)};
}

LayoutNodePtr buildLayoutNode(const View& view, const Environment& env, LayoutContext& context,
                              std::optional<StackAxis> axis) {
    auto build = [&](const View& child, std::optional<StackAxis> childAxis) {
        return buildLayoutNode(child, env, context, childAxis);
    };
    // A part of the view's node that a layout keeps, sharing the node.
    auto held = [&](const auto& part) {
        // The aliasing shared_ptr points at the part but shares ownership of the whole view node,
        // so the layout keeps that node alive.
        return std::shared_ptr<const std::remove_cvref_t<decltype(part)>>(view.node(), &part);
    };
    auto buildAll = [&](const std::vector<View>& children, std::optional<StackAxis> childAxis) {
        std::vector<LayoutNodePtr> nodes;
        nodes.reserve(children.size());
        for (const auto& child : children)
            nodes.push_back(build(child, childAxis));
        return nodes;
    };
    return std::visit(
        Overloaded{
            [&](const EmptyNode&) { return makeEmptyLayout(); },
            [&](const TextNode& n) { return makeTextLayout(n, env, context); },
            [&](const ImageNode& n) { return makeImageLayout(n, env, context); },
            [&](const ShapeNode& n) { return makeShapeLayout(held(n)); },
            [&](const ColorNode& n) { return makeColorLayout(n); },
            [&](const SpacerNode& n) { return makeSpacerLayout(n, axis); },
            [&](const StackNode& n) { return makeStackLayout(n, buildAll(n.children, n.axis)); },
            [&](const ZStackNode& n) { return makeZStackLayout(n, buildAll(n.children, std::nullopt)); },
            [&](const GeometryReaderNode& n) { return makeGeometryReaderLayout(held(n), env, context); },
            [&](const EnvironmentReaderNode& n) {
                // Content is built at once from the current environment; a reader without content
                // lays out as a default View.
                return n.content ? build(n.content(env), axis) : build(View(), axis);
            },
            [&](const FixedFrameNode& n) { return makeFixedFrameLayout(n, build(n.content, axis)); },
            [&](const FlexFrameNode& n) { return makeFlexFrameLayout(n, build(n.content, axis)); },
            [&](const PaddingNode& n) { return makePaddingLayout(n, build(n.content, axis)); },
            [&](const DecorationNode& n) {
                // The decoration gets no axis, so spacers inside it do not take on the content's
                // stack axis.
                return makeDecorationLayout(n, build(n.content, axis), build(n.decoration, std::nullopt));
            },
            [&](const OpacityNode& n) { return makeOpacityLayout(n, build(n.content, axis)); },
            [&](const FixedSizeNode& n) { return makeFixedSizeLayout(n, build(n.content, axis)); },
            [&](const EnvironmentModifierNode& n) {
                // The environment is copied, so the change reaches only this subtree and its
                // siblings keep env.
                Environment modified = env;
                if (n.modify)
                    n.modify(modified);
                // The change is passed by calling buildLayoutNode directly, because build would
                // reuse the outer env.
                return buildLayoutNode(n.content, modified, context, axis);
            },
            [&](const LinkNode& n) { return makeLinkLayout(n, build(n.label, axis)); },
            [&](const WidgetURLNode& n) { return makeWidgetURLLayout(n, build(n.content, axis), context); },
            [&](const ContainerBackgroundNode& n) {
                return makeContainerBackgroundLayout(n, build(n.content, axis), context);
            },
        },
        view.node()->value);
}

RenderTree layout(const View& view, Size size, const Environment& environment, const LayoutServices& services) {
    // The widget URL and container background start unset; modifier layouts fill them in during
    // the build or placement.
    LayoutContext context{services, std::nullopt, std::nullopt};
    Environment env = environment;
    LayoutNodePtr root = buildLayoutNode(view, env, context, std::nullopt);

    RenderTree tree;
    tree.size = size;
    tree.date = env.date();
    tree.root.frame = {{0, 0}, size};
    // Example: a root choosing 100 × 50 in a 300 × 200 widget is placed at (100, 75).
    Size chosen = root->sizeThatFits(size);
    root->place({alignedOrigin(Alignment::center, size, chosen), chosen}, tree.root);
    // These are read after place, so values set while placing are included.
    tree.widgetURL = context.widgetURL;
    tree.containerBackground = context.containerBackground;
    return tree;
}

}  // namespace platform::view

/*
 * Tests the layout of images, shapes, opacity groups, environment readers and types that only have
 * a `body()`. Each test lays a view out with the fake measurer, in which the image
 * "ios14_widget_play" has a natural size of 20 × 22. It then inspects the single render node of a
 * kind, or looks up text nodes by their joined text.
 */
#include "FakeTextMeasurer.h"
#include "RenderTreeQueries.h"

#include "platform/viewkit/Layout.h"

#include <gtest/gtest.h>

namespace platform::view {
namespace {

using vimo::test::fakeServices;
using vimo::test::findNodes;
using vimo::test::findText;

RenderTree layOut(const View& view, Size size, Environment env = Environment()) {
    // Only this image name has a known size. Any other name is unknown to the services.
    return layout(view, size, env, fakeServices({{"ios14_widget_play", {20, 22}}}));
}

// Throws, rather than asserting, when there is not exactly one node, so that callers get a
// reference and a test fails instead of reading past an empty list.
const RenderNode& only(const RenderTree& tree, RenderNodeKind kind) {
    auto nodes = findNodes(tree.root, [&](const RenderNode& n) { return n.kind == kind; });
    if (nodes.size() != 1)
        throw std::runtime_error("expected one node of the kind, found " + std::to_string(nodes.size()));
    return *nodes.front();
}

TEST(PrimitiveLayout, ImagesKeepTheirSizeUnlessResizable) {
    Color main(0.2, 0.5, 0.8);
    struct Case {
        const char* name;
        View view;
        Rect frame;
        std::optional<Color> tint;
    };
    // A 20 × 22 image is centred in 100 × 100 at (40, 39), and the 24 × 24 fallback at (38, 38). A
    // foreground colour becomes a tint only in template mode.
    const Case cases[] = {
        {"natural size, own colours", Image("ios14_widget_play").foregroundColor(main), {{40, 39}, {20, 22}}, std::nullopt},
        {"template in the inherited colour",
         Image("ios14_widget_play").renderingMode(ImageRenderingMode::template_).foregroundColor(main),
         {{40, 39}, {20, 22}}, main},
        {"an unknown name lays out at 24 × 24", Image("missing"), {{38, 38}, {24, 24}}, std::nullopt},
        {"resizable takes the offer", Image("ios14_widget_play").resizable().frame(50, 30), {{25, 35}, {50, 30}},
         std::nullopt},
        // Offered nothing, a resizable image falls back to its natural size.
        {"resizable at its ideal size", Image("ios14_widget_play").resizable().fixedSize(), {{40, 39}, {20, 22}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = layOut(c.view, {100, 100});
        const RenderNode& image = only(tree, RenderNodeKind::image);
        EXPECT_EQ(image.frame, c.frame);
        EXPECT_EQ(image.image.tint, c.tint);
    }
}

TEST(PrimitiveLayout, ShapesGetTheirRectangleAtTheOriginAndDrawAtTheirPlace) {
    std::vector<Rect> asked;
    // The closure is given the shape's size at the origin. The path it returns is then moved to
    // the shape's frame.
    Shape square([&asked](Rect rect) {
        asked.push_back(rect);
        Path path;
        path.move({0, 0});
        path.addLine({rect.width(), rect.height()});
        return path;
    });
    auto tree = layOut(square.fill(Color::black()).frame(30, 20), {100, 100});
    EXPECT_EQ(asked, (std::vector<Rect>{{{0, 0}, {30, 20}}}));
    const RenderNode& shape = only(tree, RenderNodeKind::shape);
    EXPECT_EQ(shape.frame, (Rect{{35, 40}, {30, 20}}));
    // The point (30, 20) built at the origin is moved by the frame origin (35, 40) to (65, 60).
    EXPECT_EQ(shape.shape.path.elements()[1].point, (Point{65, 60}));
    EXPECT_EQ(shape.shape.fill, Color::black());
    EXPECT_FALSE(shape.shape.stroke.has_value());

    // Offered nothing, a shape is 10 × 10.
    EXPECT_EQ(only(layOut(Shape::rectangle().fill(Color::black()).fixedSize(), {100, 100}), RenderNodeKind::shape).frame,
              (Rect{{45, 45}, {10, 10}}));
}

TEST(PrimitiveLayout, OpacityGroupsItsSubtree) {
    auto tree = layOut(VStack({Text("a"), Text("b")}).opacity(0.35), {100, 100});
    ASSERT_EQ(tree.root.children.size(), 1u);
    const RenderNode& group = tree.root.children[0];
    // The opacity sits on one group node at the root, so both texts are dimmed together rather
    // than one by one.
    EXPECT_EQ(group.kind, RenderNodeKind::group);
    EXPECT_EQ(group.opacity, 0.35);
    EXPECT_EQ(group.children.size(), 2u);
}

// An environment key is a type with a `Value` and a `defaultValue()`. Reading it before any
// `setValue` gives 1.
struct ScaleKey {
    using Value = double;
    static Value defaultValue() { return 1; }
};

TEST(PrimitiveLayout, EnvironmentReaderSeesTheLayoutsValues) {
    Environment env;
    env.setDisplaySize({170, 170});
    env.setColorScheme(Appearance::dark);
    auto view = EnvironmentReader([](const Environment& e) {
        // The reader is given the environment passed to layout, including the display size, the
        // colour scheme and the custom key.
        return Text(std::to_string(int(e.displaySize().width)) + (e.colorScheme() == Appearance::dark ? " dark " : " light ") +
                    std::to_string(int(e.value<ScaleKey>())));
    });
    EXPECT_NE(findText(layOut(view, {170, 170}, env), "170 dark 1"), nullptr);
    // Setting the key changes what the reader sees on the next layout. The first layout read the
    // default.
    env.setValue<ScaleKey>(3);
    EXPECT_NE(findText(layOut(view, {170, 170}, env), "170 dark 3"), nullptr);
}

// Having a `body()` that returns a View is enough for Badge to go into an HStack like any view.
struct Badge {
    std::string title;
    View body() const { return Text(title).padding(4); }
};

TEST(PrimitiveLayout, ATypeWithABodyIsAView) {
    auto tree = layOut(HStack({Badge{"one"}, Badge{"two"}}), {200, 100});
    EXPECT_NE(findText(tree, "one"), nullptr);
    EXPECT_NE(findText(tree, "two"), nullptr);
}

}  // namespace
}  // namespace platform::view

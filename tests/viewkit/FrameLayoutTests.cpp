/*
 * Tests how frames, padding, fixed size, background, overlay and GeometryReader place their
 * children. Layout uses the fake text measurer, so text sizes are exact multiples of the font
 * size. Each test lays a view out in a given offer and compares the frames of the colour, text or
 * shape nodes, in drawing order, with values worked out by hand.
 */
#include "FakeTextMeasurer.h"
#include "RenderTreeQueries.h"

#include "platform/viewkit/Layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::view {
namespace {

using vimo::test::expectFrames;
using vimo::test::fakeServices;
using vimo::test::framesOfKind;
using vimo::test::findNodes;

// Three characters measure 15 × 12 and "aaaa bbbb" 45 × 12 on one line.
const Font kSmall = Font::custom("F", 10);  // 5 per character, lines 12 high

// A fixed-size black colour, used as a child of known size.
View box(double width, double height) { return ColorView(Color::black()).frame(width, height); }

// Every test here uses the default environment and the fake services without image sizes.
RenderTree layOut(const View& view, Size size) { return layout(view, size, Environment(), fakeServices()); }

// Colour frames in drawing order, so a background comes before its content.
std::vector<Rect> colors(const RenderTree& tree) { return framesOfKind(tree, RenderNodeKind::color); }
std::vector<Rect> texts(const RenderTree& tree) { return framesOfKind(tree, RenderNodeKind::text); }

TEST(FrameLayout, FixedFramePlacesItsChildByAlignment) {
    struct Case {
        Alignment alignment;
        Point child;
    };
    // A 20 × 10 box in a 100 × 50 frame, centred in 200 × 200 (frame at 50, 75).
    const Case cases[] = {
        {Alignment::center, {90, 95}},       {Alignment::topLeading, {50, 75}},
        {Alignment::bottomTrailing, {130, 115}}, {Alignment::leading, {50, 95}},
        {Alignment::top, {90, 75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.child.x) + "," + testing::PrintToString(c.child.y));
        // The 100 × 50 frame is centred at (50, 75). Centre gives 50 + (100 − 20)/2 = 90 and 75 +
        // (50 − 10)/2 = 95. Bottom-trailing gives 50 + 80 = 130 and 75 + 40 = 115.
        auto tree = layOut(box(20, 10).frame(100, 50, c.alignment), {200, 200});
        EXPECT_EQ(colors(tree), (std::vector<Rect>{{c.child, {20, 10}}}));
    }
}

TEST(FrameLayout, InvalidFrameLengths) {
    struct Case {
        const char* name;
        // A null length leaves that direction to the child.
        std::optional<double> width, height;
        Size size;
    };
    // The child is a flexible colour, so a left-out length takes the offer.
    const Case cases[] = {
        {"negative height is empty", 30, -5, {30, 0}},
        {"infinite width is left out", infinity, 10, {100, 10}},
        {"NaN width is left out", std::nan(""), 10, {100, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The colour fills whatever is left open, so an ignored length shows up as the full offer
        // of 100.
        auto frames = colors(layOut(ColorView(Color::black()).frame(c.width, c.height), {100, 100}));
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].size, c.size);
    }
}

TEST(FrameLayout, FixedFrameLeavesAnOpenDimensionToTheChild) {
    // Width fixed: the text wraps at 30 and the frame takes its height.
    auto tree = layOut(Text("aaaa bbbb").font(kSmall).frame(30, std::nullopt).background(ColorView(Color::white())),
                       {100, 100});
    // The two 20-wide words do not fit in 30 together and wrap to 20 × 24. The frame of 30 × 24 is
    // centred at ((100 − 30)/2, (100 − 24)/2) = (35, 38), and the text is centred in it at 35 +
    // (30 − 20)/2 = 40.
    EXPECT_EQ(colors(tree), (std::vector<Rect>{{{35, 38}, {30, 24}}}));
    EXPECT_EQ(texts(tree), (std::vector<Rect>{{{40, 38}, {20, 24}}}));
}

TEST(FrameLayout, FlexibleFrameClampsTheOffer) {
    struct Case {
        const char* name;
        // With no height limits, the frame takes the text's 12 and is centred at (100 − 12)/2 =
        // 44. A width of 50 is centred at 75 and the text trails at 125 − 15 = 110. A minimum of
        // 40 sits at 80 with the text at 80 + 12.5 = 92.5. A minimum of 300 overflows to −50 and
        // keeps the text centred at 92.5. The last case fills 120 × 80 with the text at (120 −
        // 15)/2 = 52.5, y 0.
        FrameLimits limits;
        Size offer;
        Rect frame;  // of the background that shows the frame's size
        Rect text;
    };
    // The text "abc" is 15 × 12.
    const Case cases[] = {
        {"max width infinity fills the offer", {.maxWidth = infinity, .alignment = Alignment::leading},
         {200, 100}, {{0, 44}, {200, 12}}, {{0, 44}, {15, 12}}},
        {"max width below the offer", {.maxWidth = 50, .alignment = Alignment::trailing},
         {200, 100}, {{75, 44}, {50, 12}}, {{110, 44}, {15, 12}}},
        {"min width above the child", {.minWidth = 40, .alignment = Alignment::center},
         {200, 100}, {{80, 44}, {40, 12}}, {{92.5, 44}, {15, 12}}},
        {"min width above the offer", {.minWidth = 300}, {200, 100}, {{-50, 44}, {300, 12}}, {{92.5, 44}, {15, 12}}},
        {"min 0, max offer, aligned to the top",
         {.minWidth = 0, .maxWidth = 120, .minHeight = 0, .maxHeight = 80, .alignment = Alignment::top},
         {120, 80}, {{0, 0}, {120, 80}}, {{52.5, 0}, {15, 12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = layOut(Text("abc").font(kSmall).frame(c.limits).background(ColorView(Color::white())), c.offer);
        EXPECT_EQ(colors(tree), (std::vector<Rect>{c.frame}));
        EXPECT_EQ(texts(tree), (std::vector<Rect>{c.text}));
    }
}

TEST(FrameLayout, PaddingInsetsTheOfferAndAddsAroundTheChild) {
    struct Case {
        const char* name;
        View view;
        std::vector<Rect> boxes;
    };
    // All edges: 20 + 2·5 by 10 + 2·5 is centred at (35, 40), the box inset to (40, 45).
    // Horizontal 16 gives a width of 52 at 24. Top 6 gives a height of 16 at 42, with the box at
    // 48.
    const Case cases[] = {
        {"all edges", box(20, 10).padding(5).background(ColorView(Color::white())),
         {{{35, 40}, {30, 20}}, {{40, 45}, {20, 10}}}},
        {"leading and trailing", box(20, 10).padding(Edges::horizontal, 16).background(ColorView(Color::white())),
         {{{24, 45}, {52, 10}}, {{40, 45}, {20, 10}}}},
        {"top only", box(20, 10).padding(Edges::top, 6).background(ColorView(Color::white())),
         {{{40, 42}, {20, 16}}, {{40, 48}, {20, 10}}}},
        // A flexible child takes the offer less the padding.
        {"flexible child", ColorView(Color::white()).padding(EdgeInsets{.top = 1, .leading = 2, .bottom = 3, .trailing = 4}),
         {{{2, 1}, {94, 96}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // expectFrames allows a billionth of a point, for inset sums such as 100 − 2 − 4.
        expectFrames(colors(layOut(c.view, {100, 100})), c.boxes);
    }
}

TEST(FrameLayout, NegativePaddingLetsACornerIconReachOut) {
    // An icon in the bottom-trailing corner of a 100 × 100 box, its layer
    // padded by −3 at the bottom and trailing edges.
    auto corner = HStack({Spacer(), VStack({Spacer(), box(10, 10)})}).padding(Edges::bottom | Edges::trailing, -3);
    auto tree = layOut(ZStack({box(100, 100), corner}), {100, 100});
    EXPECT_EQ(colors(tree), (std::vector<Rect>{{{0, 0}, {100, 100}}, {{93, 93}, {10, 10}}}));
}

TEST(FrameLayout, FixedSizeKeepsTheIdealSizeInTheFixedDirections) {
    struct Case {
        const char* name;
        bool horizontal, vertical;
        Rect text;
    };
    // "aaaa bbbb" is 45 × 12 on one line; offered 30 × 100 it wraps to 20 × 24.
    const Case cases[] = {
        {"neither", false, false, {{5, 38}, {20, 24}}},
        {"horizontally", true, false, {{-7.5, 44}, {45, 12}}},
        {"both", true, true, {{-7.5, 44}, {45, 12}}},
    };
    // Unfixed, the text wraps and is centred at ((30 − 20)/2, (100 − 24)/2) = (5, 38). Fixed
    // horizontally, it keeps its 45 width, overflows the 30 offer centred at (30 − 45)/2 = −7.5,
    // and its single line sits at (100 − 12)/2 = 44. Fixing it vertically too changes nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = layOut(Text("aaaa bbbb").font(kSmall).fixedSize(c.horizontal, c.vertical), {30, 100});
        EXPECT_EQ(texts(tree), (std::vector<Rect>{c.text}));
    }
}

TEST(FrameLayout, BackgroundAndOverlayTakeTheContentsSizeAndDrawAroundIt) {
    Color back(1, 0, 0), front(0, 1, 0), content(0, 0, 1);
    auto view = ColorView(content)
                    .frame(40, 20)
                    .background(ColorView(back))
                    .overlay(ColorView(front).frame(10, 10), Alignment::bottomTrailing);
    auto tree = layOut(view, {100, 100});
    auto nodes = findNodes(tree.root, [](const RenderNode& n) { return n.kind == RenderNodeKind::color; });
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0]->color, back);
    // The 40 × 20 content is centred at (30, 40), and the background takes exactly that frame.
    EXPECT_EQ(nodes[0]->frame, (Rect{{30, 40}, {40, 20}}));
    EXPECT_EQ(nodes[1]->color, content);
    EXPECT_EQ(nodes[2]->color, front);
    // Bottom-trailing in the content's frame: 30 + 40 − 10 = 60 and 40 + 20 − 10 = 50.
    EXPECT_EQ(nodes[2]->frame, (Rect{{60, 50}, {10, 10}}));
}

TEST(FrameLayout, GeometryReaderTakesTheOfferAndPlacesItsContentTopLeading) {
    std::vector<Size> seen;
    // Records every size the closure is given, to check that it is called once, with what remains
    // after the 20-high box.
    auto reader = GeometryReader([&seen](Size size) {
        seen.push_back(size);
        return ColorView(Color::black()).frame(size.width / 2, size.height / 4);
    });
    auto tree = layOut(VStack(HorizontalAlignment::center, 0, {box(100, 20), reader}), {100, 100});
    EXPECT_EQ(seen, (std::vector<Size>{{100, 80}}));
    // The reader's content is 100/2 by 80/4, placed at the reader's top-leading corner (0, 20)
    // rather than centred.
    EXPECT_EQ(colors(tree), (std::vector<Rect>{{{0, 0}, {100, 20}}, {{0, 20}, {50, 20}}}));
}

TEST(FrameLayout, ProgressLineComposition) {
    // A 16-point line in a 300-point row: the reader is framed to the line's
    // height and padded by half of it on both sides, so its round ends stay
    // inside the row.
    const double lineWidth = 16, pct = 0.5;
    StrokeStyle style{.lineWidth = lineWidth, .lineCap = LineCap::round};
    // Captures `lineWidth` and `pct` by reference. That holds because layOut runs the closure
    // before they go out of scope.
    auto line = GeometryReader([&](Size size) {
                    Path track, progress;
                    track.move({0, size.height / 2});
                    track.addLine({size.width, size.height / 2});
                    progress.move({0, size.height / 2});
                    progress.addLine({size.width * pct, size.height / 2});
                    return ZStack({Shape(track).stroke(Color::black(), style),
                                   Shape(progress).stroke(Color::white(), style)});
                })
                    .frame(std::nullopt, lineWidth)
                    .padding(Edges::leading | Edges::trailing, lineWidth / 2);
    // The 8 of padding on each side leaves the reader 300 − 16 = 284 wide, framed 16 high.
    auto tree = layOut(line, {300, 16});
    auto shapes = findNodes(tree.root, [](const RenderNode& n) { return n.kind == RenderNodeKind::shape; });
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->frame, (Rect{{8, 0}, {284, 16}}));
    const auto& track = shapes[0]->shape.path.elements();
    ASSERT_EQ(track.size(), 2u);
    // The path is built at the origin and moved by the frame's origin, so (0, 8) becomes (8, 8)
    // and (284, 8) becomes (292, 8).
    EXPECT_EQ(track[0].point, (Point{8, 8}));
    EXPECT_EQ(track[1].point, (Point{292, 8}));
    // The progress end is 284 × 0.5 + 8 = 150.
    EXPECT_EQ(shapes[1]->shape.path.elements()[1].point, (Point{150, 8}));
    EXPECT_EQ(shapes[1]->shape.strokeStyle, style);
}

}  // namespace
}  // namespace platform::view

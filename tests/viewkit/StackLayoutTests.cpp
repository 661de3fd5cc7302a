#include "CountingMeasurer.h"
#include "FakeTextMeasurer.h"
#include "RenderTreeQueries.h"

#include "platform/viewkit/Layout.h"

#include <gtest/gtest.h>

namespace platform::view {
namespace {

using vimo::test::expectFrames;
using vimo::test::fakeServices;
using vimo::test::framesOfKind;

View box(double width, double height) { return ColorView(Color::black()).frame(width, height); }

RenderTree layOut(const View& view, Size size) { return layout(view, size, Environment(), fakeServices()); }

std::vector<Rect> boxes(const RenderTree& tree) { return framesOfKind(tree, RenderNodeKind::color); }

TEST(StackLayout, VerticalStackSpacesAndAlignsChildren) {
    struct Case {
        const char* name;
        HorizontalAlignment alignment;
        std::optional<double> spacing;
        double firstX;
        double gap;
    };
    // A 40 × 20 box over a 60 × 10 box, the stack centred in 200 × 200.
    const Case cases[] = {
        {"leading, no spacing", HorizontalAlignment::leading, 0, 70, 0},
        {"centre, spacing 5", HorizontalAlignment::center, 5, 80, 5},
        {"trailing, default spacing", HorizontalAlignment::trailing, std::nullopt, 90, 8},
        {"negative spacing overlaps", HorizontalAlignment::leading, -4, 70, -4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = layOut(VStack(c.alignment, c.spacing, {box(40, 20), box(60, 10)}), {200, 200});
        double height = 30 + c.gap;
        double top = (200 - height) / 2;
        EXPECT_EQ(boxes(tree), (std::vector<Rect>{{{c.firstX, top}, {40, 20}}, {{70, top + 20 + c.gap}, {60, 10}}}));
    }
}

TEST(StackLayout, HorizontalStackAlignsAcross) {
    struct Case {
        VerticalAlignment alignment;
        double smallY;
    };
    // A 10 × 40 box beside a 10 × 10 box, centred in 100 × 100: the row
    // spans y 30 to 70.
    const Case cases[] = {{VerticalAlignment::top, 30}, {VerticalAlignment::center, 45}, {VerticalAlignment::bottom, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        auto tree = layOut(HStack(c.alignment, 2, {box(10, 40), box(10, 10)}), {100, 100});
        EXPECT_EQ(boxes(tree), (std::vector<Rect>{{{39, 30}, {10, 40}}, {{51, c.smallY}, {10, 10}}}));
    }
}

TEST(StackLayout, SpacersShareWhatTheFixedChildrenLeave) {
    auto tree = layOut(HStack(VerticalAlignment::center, 0, {Spacer(), box(30, 10), Spacer(), box(30, 10), Spacer()}),
                       {200, 50});
    // 140 points of space in three equal spacers.
    expectFrames(boxes(tree), {{{140.0 / 3, 20}, {30, 10}}, {{30 + 280.0 / 3, 20}, {30, 10}}});
}

TEST(StackLayout, SpacerKeepsItsMinimumLength) {
    // 120 + 20 + 100 does not fit 200: the stack overflows, centred.
    auto tree = layOut(HStack(VerticalAlignment::center, 0, {box(120, 10), Spacer(20), box(100, 10)}), {200, 50});
    EXPECT_EQ(boxes(tree), (std::vector<Rect>{{{-20, 20}, {120, 10}}, {{120, 20}, {100, 10}}}));
}

TEST(StackLayout, LeastFlexibleChildIsServedFirstThenEqualShares) {
    auto tree = layOut(HStack(VerticalAlignment::top, 0,
                              {ColorView(Color::white()), box(50, 10), ColorView(Color::white())}),
                       {200, 40});
    EXPECT_EQ(boxes(tree), (std::vector<Rect>{{{0, 0}, {75, 40}}, {{75, 0}, {50, 10}}, {{125, 0}, {75, 40}}}));

    // Content that only fills, unlike a spacer, still shares with a text.
    auto texts = layOut(HStack(VerticalAlignment::top, 0,
                               {Text("aaaa bbbb").font(Font::custom("F", 10)), ColorView(Color::white())}),
                        {60, 40});
    EXPECT_EQ(framesOfKind(texts, RenderNodeKind::text), (std::vector<Rect>{{{0, 0}, {20, 24}}}));
}

TEST(StackLayout, SpacersYieldToContentInARow) {
    Font small = Font::custom("F", 10);  // 5 per character, lines 12 high
    struct Case {
        const char* name;
        std::optional<double> spacing;
        std::vector<View> children;
        double width;
        std::vector<Rect> texts;
        std::vector<Rect> boxes;
    };
    // Rows of the given width and 40 high; a row of one line is 12 high,
    // of two 24.
    const Case cases[] = {
        {"text keeps its ideal width", 0, {Text("aaaa bbbb").font(small), Spacer()}, 60,
         {{{0, 14}, {45, 12}}}, {}},
        // 61 less the spacing and the spacer's minimum length is 45.
        {"text beside a spacer, default spacing", std::nullopt, {Text("aaaa bbbb").font(small), Spacer()}, 61,
         {{{0, 14}, {45, 12}}}, {}},
        {"text wraps only in the row less the spacer's minimum", 0,
         {Text("aaaa bbbb cccc").font(small), Spacer()}, 60, {{{0, 8}, {45, 24}}}, {}},
        {"spacer's own minimum length", 0, {Text("aaaa bbbb").font(small), Spacer(20)}, 60,
         {{{0, 8}, {20, 24}}}, {}},
        {"two texts with room", 0, {Text("aaaa bbbb").font(small), Text("cc dd").font(small), Spacer()}, 100,
         {{{0, 14}, {45, 12}}, {{45, 14}, {25, 12}}}, {}},
        // The shorter text is the less flexible and is served first.
        {"two texts squeezed", 0, {Text("aaaa bbbb").font(small), Text("cc dd").font(small), Spacer()}, 60,
         {{{0, 8}, {20, 24}}, {{20, 8}, {25, 12}}}, {}},
        {"spacer between fixed frames", std::nullopt, {box(30, 10), Spacer(), box(40, 10)}, 200, {},
         {{{0, 15}, {30, 10}}, {{160, 15}, {40, 10}}}},
        // 60 for the spacers: the longer minimum is served first and the
        // other takes the remaining 10.
        {"spacers of unequal minimums", 0, {box(30, 10), Spacer(5), box(30, 10), Spacer(50)}, 120, {},
         {{{0, 15}, {30, 10}}, {{40, 15}, {30, 10}}}},
        {"spacer wrapped in a modifier", 0, {Text("aaaa bbbb").font(small), Spacer().opacity(0.5)}, 60,
         {{{0, 14}, {45, 12}}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = layOut(HStack(VerticalAlignment::top, c.spacing, c.children), {c.width, 40});
        EXPECT_EQ(framesOfKind(tree, RenderNodeKind::text), c.texts);
        EXPECT_EQ(boxes(tree), c.boxes);
    }
}

// A row ranks its children by their smallest widths; a text offered no width
// takes none, so breaking it into a line per character would be wasted (a
// timer text changes every minute and is measured anew each time).
TEST(StackLayout, ARowRanksTextsWithoutBreakingThemAtNoWidth) {
    Font small = Font::custom("F", 10);
    auto measurer = std::make_shared<vimo::test::CountingMeasurer>(std::make_shared<vimo::test::FakeTextMeasurer>());
    auto tree = layout(HStack(VerticalAlignment::top, 0,
                              {VStack(HorizontalAlignment::leading, 0, {Text("aa bb").font(small), Text("c").font(small)}),
                               Text("dddd").font(small), Spacer()}),
                       {100, 40}, Environment(), {measurer, nullptr});
    EXPECT_EQ(framesOfKind(tree, RenderNodeKind::text),
              (std::vector<Rect>{{{0, 8}, {25, 12}}, {{0, 20}, {5, 12}}, {{25, 8}, {20, 12}}}));
    EXPECT_EQ(std::count(measurer->widths.begin(), measurer->widths.end(), std::optional<double>(0.0)), 0);
}

TEST(StackLayout, SpacerBetweenTextsInAColumnLeavesThemTheirLines) {
    // 50 high: the spacer sets aside 8, "cc" takes 12 of the 21 offered and
    // the two-line text all of its 24; the spacer takes the last 14.
    Font small = Font::custom("F", 10);
    auto tree = layOut(VStack(HorizontalAlignment::center, 0,
                              {Text("aaaa\nbbbb").font(small), Spacer(), Text("cc").font(small)}),
                       {80, 50});
    EXPECT_EQ(framesOfKind(tree, RenderNodeKind::text),
              (std::vector<Rect>{{{30, 0}, {20, 24}}, {{35, 38}, {10, 12}}}));
}

TEST(StackLayout, EmptyViewsTakeNeitherSpaceNorSpacing) {
    auto tree = layOut(VStack(HorizontalAlignment::center, 10, {EmptyView(), box(10, 10), EmptyView(), box(10, 10)}),
                       {100, 100});
    EXPECT_EQ(boxes(tree), (std::vector<Rect>{{{45, 35}, {10, 10}}, {{45, 55}, {10, 10}}}));

    // An empty text is no empty view: it keeps its spacing.
    auto withText = layOut(VStack(HorizontalAlignment::center, 10, {box(10, 10), Text(""), box(10, 10)}), {100, 100});
    EXPECT_EQ(boxes(withText), (std::vector<Rect>{{{45, 30}, {10, 10}}, {{45, 60}, {10, 10}}}));
}

TEST(StackLayout, SpacersSplitTheHeightAroundCentredTexts) {
    // Texts in the vertical middle with at least 5 points above and below.
    Font small = Font::custom("F", 10);
    auto view = VStack(HorizontalAlignment::center, 0,
                       {Spacer(5), Text("ab").font(small), Text("cd").font(small), Spacer(5)})
                    .frame(80, 90);
    auto tree = layOut(view, {80, 90});
    EXPECT_EQ(framesOfKind(tree, RenderNodeKind::text),
              (std::vector<Rect>{{{35, 33}, {10, 12}}, {{35, 45}, {10, 12}}}));
}

TEST(StackLayout, RowAlignsFirstBaselines) {
    Font big = Font::custom("F", 20);    // line 24, baseline 16
    Font small = Font::custom("F", 10);  // line 12, baseline 8
    struct Case {
        const char* name;
        VerticalAlignment alignment;
        std::vector<View> children;
        std::vector<Rect> texts;
    };
    const Case cases[] = {
        {"first baselines", VerticalAlignment::firstTextBaseline,
         {Text("a").font(big), Text("b").font(small)},
         {{{0, 0}, {10, 24}}, {{10, 8}, {5, 12}}}},
        // The second text's first line is the small one.
        {"first baseline of a two-line text", VerticalAlignment::firstTextBaseline,
         {Text("a").font(big), Text("b\n").font(small) + Text("c").font(big)},
         {{{0, 0}, {10, 24}}, {{10, 8}, {10, 36}}}},
        {"last baselines", VerticalAlignment::lastTextBaseline,
         {Text("a").font(big), Text("b\n").font(small) + Text("c").font(big)},
         {{{0, 12}, {10, 24}}, {{10, 0}, {10, 36}}}},
        // A view without text counts its bottom as its baseline.
        {"box", VerticalAlignment::firstTextBaseline,
         {Text("a").font(big), box(10, 30)},
         {{{0, 14}, {10, 24}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = layOut(HStack(c.alignment, 0, c.children).frame(FrameLimits{.maxWidth = infinity,
                                                                                  .maxHeight = infinity,
                                                                                  .alignment = Alignment::topLeading}),
                           {100, 100});
        EXPECT_EQ(framesOfKind(tree, RenderNodeKind::text), c.texts);
    }
}

TEST(StackLayout, ARowOfGeometryReadersOfferedAnyHeightTakesIt) {
    // Measured for any height, the row answers infinity, not 0 (nor NaN),
    // so the column serves the text first and gives the row the rest.
    Font small = Font::custom("F", 10);
    for (auto alignment : {VerticalAlignment::center, VerticalAlignment::firstTextBaseline}) {
        SCOPED_TRACE(int(alignment));
        auto reader = GeometryReader([](Size) { return ColorView(Color::black()); });
        auto tree = layOut(VStack(HorizontalAlignment::center, 0,
                                  {HStack(alignment, 0, {reader, reader}), Text("x").font(small)}),
                           {100, 100});
        EXPECT_EQ(boxes(tree), (std::vector<Rect>{{{0, 0}, {50, 88}}, {{50, 0}, {50, 88}}}));
        EXPECT_EQ(framesOfKind(tree, RenderNodeKind::text), (std::vector<Rect>{{{47.5, 88}, {5, 12}}}));
    }
}

TEST(StackLayout, PlacesItsChildrenWhereItMeasuredThem) {
    // Offered 140, the frame (24 flexible) is served first with 70 and the
    // five-line text takes 60 of the other 70: the column is 130 high. Placed
    // in those 130 the children keep the sizes that made them.
    Font small = Font::custom("F", 10);
    auto column = VStack(HorizontalAlignment::center, 0,
                         {ColorView(Color::black()).frame(FrameLimits{.minHeight = 60, .maxHeight = 84}),
                          Text("aaaa bbbb cccc dddd eeee").font(small).frame(20, std::nullopt)});
    auto tree = layOut(column, {100, 140});
    EXPECT_EQ(boxes(tree), (std::vector<Rect>{{{0, 5}, {100, 70}}}));
    EXPECT_EQ(framesOfKind(tree, RenderNodeKind::text), (std::vector<Rect>{{{40, 75}, {20, 60}}}));
}

TEST(StackLayout, ZStackIsAsLargeAsItsLargestChildAndAlignsEach) {
    struct Case {
        Alignment alignment;
        Rect small;
    };
    // A 60 × 40 box under a 20 × 10 box, centred in 100 × 100.
    const Case cases[] = {
        {Alignment::center, {{40, 45}, {20, 10}}},
        {Alignment::topLeading, {{20, 30}, {20, 10}}},
        {Alignment::bottomTrailing, {{60, 60}, {20, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.small));
        auto tree = layOut(ZStack(c.alignment, {box(60, 40), box(20, 10)}), {100, 100});
        EXPECT_EQ(boxes(tree), (std::vector<Rect>{{{20, 30}, {60, 40}}, c.small}));
    }
}

}  // namespace
}  // namespace platform::view

/*
 * Tests the renderer that draws a render tree to PNG and SVG files. Trees are built by hand with
 * small helpers, and treeOf wraps each set of nodes in a root group with a fixed date and
 * container background; textNode frames text as pango measures it. The fixture switches to the
 * bundled font for each test and back afterwards, writes into a temporary folder, and draws with
 * options(), which adds the test image bundle. Results are checked through pixels read back with
 * RenderedPixels, text taken from the SVG, reference images, log lines and the files left on disk.
 */
#include "BundledFont.h"
#include "ImageComparison.h"
#include "RenderedPixels.h"

#include "platform/foundation/SystemLog.h"
#include "platform/viewkit/FontMap.h"
#include "platform/viewkit/Layout.h"
#include "platform/viewkit/PangoTextMeasurer.h"
#include "platform/viewkit/Renderer.h"
#include "platform/viewkit/SvgImage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <regex>
#include <sstream>

using namespace platform;
using namespace platform::view;
using vimo::test::Rgba8;

namespace {

// Every colour here is dynamic, so the light and dark drawings differ at every probe.
const Color kBackground = Color::dynamic(Color(0.95, 0.95, 0.97), Color(0.11, 0.11, 0.12));
const Color kFill = Color::dynamic(Color(0.9, 0.2, 0.2), Color(0.2, 0.4, 0.9));
const Color kRing = Color::dynamic(Color(0.1, 0.7, 0.3), Color(0.95, 0.8, 0.1));
const Color kInk = Color::dynamic(Color::black(), Color::white());
const Color kTint = Color::dynamic(Color(0.18, 0.5, 0.85), Color(1.0, 0.6, 0.2));
const Date kDate(700000000);

// Resolves the colour for the appearance, then rounds each component times 255: 0.95 gives 242.25,
// which rounds to 242.
Rgba8 rgba8(const Color& color, Appearance appearance) {
    Color c = color.resolved(appearance);
    auto v = [](double x) { return int(std::lround(x * 255)); };
    return {v(c.red()), v(c.green()), v(c.blue()), v(c.alpha())};
}

// Mixes over into under, with alpha as a fraction, and gives an opaque result: at 0.5, 0 and 255
// average to 127.5, which rounds to 128.
Rgba8 blend(const Rgba8& under, const Rgba8& over, double alpha) {
    auto mix = [alpha](int a, int b) { return int(std::lround(a * (1 - alpha) + b * alpha)); };
    return {mix(under.red, over.red), mix(under.green, over.green), mix(under.blue, over.blue), 255};
}

RenderNode node(RenderNodeKind kind, Rect frame) {
    RenderNode n;
    n.kind = kind;
    n.frame = frame;
    return n;
}

RenderNode colorNode(Rect frame, const Color& color) {
    RenderNode n = node(RenderNodeKind::color, frame);
    n.color = color;
    return n;
}

RenderNode imageNode(Rect frame, std::string name, std::optional<Color> tint) {
    RenderNode n = node(RenderNodeKind::image, frame);
    n.image = {std::move(name), tint};
    return n;
}

RenderNode arcNode(Point center, double radius, Angle start, Angle end, bool clockwise, const Color& color) {
    // The frame is the square around the circle: centre (70,18) with radius 10 gives origin (60,8)
    // and size 20.
    RenderNode n = node(RenderNodeKind::shape, {{center.x - radius, center.y - radius}, {2 * radius, 2 * radius}});
    n.shape.path.addArc(center, radius, start, end, clockwise);
    n.shape.stroke = color;
    n.shape.strokeStyle = StrokeStyle{.lineWidth = 4, .lineCap = LineCap::round};
    return n;
}

// A text node framed as the layout frames it: as wide as its widest line
// (within `maxWidth`) and as high as its lines.
RenderNode textNode(Point origin, std::vector<RenderTextRun> runs, std::optional<double> maxWidth = std::nullopt,
                    std::optional<int> lineLimit = std::nullopt) {
    // Measures the runs with the measurer the renderer breaks text with, so the frame fits the
    // lines it draws.
    std::vector<MeasuredRun> measured;
    for (const auto& run : runs) measured.push_back({run.text, run.font});
    Size size;
    int count = 0;
    for (const auto& line : PangoTextMeasurer(std::make_shared<FontMap>(FontMap::builtIn())).measure(measured, maxWidth)) {
        // count++ compares before it counts, so with a limit of 2 the third line stops the loop
        // and only two lines add to the size.
        if (lineLimit && count++ == *lineLimit) break;
        size.width = std::max(size.width, line.width);
        size.height += line.height;
    }
    // A single word can measure wider than maxWidth, so the width is capped at the space given.
    if (maxWidth) size.width = std::min(size.width, *maxWidth);
    RenderNode n = node(RenderNodeKind::text, {origin, size});
    n.text.runs = std::move(runs);
    n.text.lineLimit = lineLimit;
    return n;
}

RenderTree treeOf(Size size, std::vector<RenderNode> nodes) {
    RenderTree tree;
    tree.size = size;
    tree.date = kDate;
    tree.containerBackground = kBackground;
    // The root group covers the whole widget, and children are placed in tree coordinates.
    tree.root = node(RenderNodeKind::group, {{0, 0}, size});
    tree.root.children = std::move(nodes);
    return tree;
}

// A 60×60 picture of the path stroked 4 wide.
RenderTree strokedPath(const Path& path) {
    RenderNode stroke = node(RenderNodeKind::shape, {{0, 0}, {60, 60}});
    stroke.shape.path = path;
    stroke.shape.stroke = kFill;
    stroke.shape.strokeStyle = StrokeStyle{.lineWidth = 4};
    return treeOf({60, 60}, {stroke});
}

// A filled rect, the same at half opacity, a ring stroked from 12 to 9
// o'clock clockwise, a text run and a tinted image.
RenderTree sampleTree() {
    // The group and its child share one frame, because frames are absolute rather than relative to
    // the parent; the probe at (21,37) relies on this.
    RenderNode faded = node(RenderNodeKind::group, {{6, 32}, {30, 10}});
    faded.opacity = 0.5;
    faded.children.push_back(colorNode({{6, 32}, {30, 10}}, kFill));
    return treeOf({100, 60}, {
        colorNode({{6, 6}, {30, 20}}, kFill),
        faded,
        arcNode({70, 18}, 10, Angle::degrees(-90), Angle::degrees(180), false, kRing),
        imageNode({{38, 8}, {16, 16}}, "tint_probe", kTint),
        textNode({6, 44}, {{"Carbs 12", {}, Font::custom("SFUIDisplay-Regular", 11), kInk}}),
    });
}

class RendererTest : public ::testing::Test {
protected:
    // Draws with the bundled font so that glyphs match the reference images; TearDown restores the
    // system fonts for other tests.
    void SetUp() override { vimo::test::useBundledFont(); }
    void TearDown() override { vimo::test::useSystemFonts(); }

    // The scale is left unset here; a 100 by 60 tree comes out as a 200 by 120 PNG, which matches
    // atPoint's default scale of 2.
    static RenderOptions options(Appearance appearance = Appearance::light) {
        RenderOptions o;
        o.appearance = appearance;
        o.bundle = Bundle::bundleWithPath(vimo::test::testResources() / "viewkit");
        return o;
    }

    // A failed write fails the test with the renderer's error, but the path is still returned so
    // the caller can go on.
    std::filesystem::path png(const RenderTree& tree, const RenderOptions& o, const std::string& name) {
        std::filesystem::path path = dir_ / (name + ".png");
        std::string error;
        EXPECT_TRUE(Renderer(o).writePNG(tree, path, error)) << error;
        return path;
    }

    // Always writes drawing.svg, which SvgCarriesTheTextsAsTheyReadAtTheRenderDate reads back by
    // that name, and returns the file's text.
    std::string svg(const RenderTree& tree, const RenderOptions& o) {
        std::filesystem::path path = dir_ / "drawing.svg";
        std::string error;
        EXPECT_TRUE(Renderer(o).writeSVG(tree, path, error)) << error;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The lines of the SVG's searchable text, in drawing order.
    static std::vector<std::string> svgTextLines(const std::string& svg) {
        std::vector<std::string> lines;
        // Captures the text between each text tag and its end tag; escaped characters stay as
        // entities, because the capture stops at '<'.
        static const std::regex text("<text [^>]*>([^<]*)</text>");
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it)
            lines.push_back((*it)[1]);
        return lines;
    }

    vimo::test::TempDir dir_;
};

TEST_F(RendererTest, DrawsLikeTheReferenceImages) {
    struct Case {
        Appearance appearance;
        const char* reference;
    };
    for (const Case& c : {Case{Appearance::light, "sample-light"}, Case{Appearance::dark, "sample-dark"}}) {
        SCOPED_TRACE(c.reference);
        // matchesReference compares the new PNG with the reference image of the same name, once
        // for each appearance.
        EXPECT_TRUE(vimo::test::matchesReference(png(sampleTree(), options(c.appearance), c.reference), c.reference));
    }
}

TEST_F(RendererTest, ColoursFollowTheAppearance) {
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(appearance == Appearance::light ? "light" : "dark");
        vimo::test::RenderedPixels pixels(png(sampleTree(), options(appearance), "sample"));
        // 100 by 60 drawn at scale 2.
        ASSERT_EQ(pixels.width(), 200);
        ASSERT_EQ(pixels.height(), 120);
        Rgba8 background = rgba8(kBackground, appearance);
        struct Probe {
            const char* what;
            Point point;
            Rgba8 expected;
        };
        // Probe points are in drawing units and atPoint doubles them. The ring around (70,18) with
        // radius 10 runs clockwise from 12 o'clock to 9, so (80,18) and (70,28) lie on it, while
        // 10:30, 7.07 (10/√2) up and left of the centre, falls in the gap.
        const Probe probes[] = {
            {"background", {95, 55}, background},
            {"filled rect", {21, 16}, rgba8(kFill, appearance)},
            {"rect at half opacity", {21, 37}, blend(background, rgba8(kFill, appearance), 0.5)},
            {"ring at 3 o'clock", {80, 18}, rgba8(kRing, appearance)},
            {"ring at 6 o'clock", {70, 28}, rgba8(kRing, appearance)},
            {"gap in the ring at 10:30", {70 - 7.07, 18 - 7.07}, background},
            {"opaque part of the template image", {42, 11}, rgba8(kTint, appearance)},
            {"half-transparent part of the template image", {51, 21},
             blend(background, rgba8(kTint, appearance), 0.5)},
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.what);
            // A tolerance of 3 absorbs rounding in resolving, blending and unpremultiplying.
            EXPECT_PRED3(vimo::test::near, pixels.atPoint(p.point), p.expected, 3) << pixels.atPoint(p.point);
        }
    }
}

TEST_F(RendererTest, AnArcEndingBelowItsStartSweepsBackwards) {
    // From 3 o'clock back to 12 o'clock: only the upper-right quarter.
    RenderTree tree = treeOf({40, 40}, {arcNode({20, 20}, 12, Angle::degrees(0), Angle::degrees(-90), true, kInk)});
    vimo::test::RenderedPixels pixels(png(tree, options(), "arc"));
    // d = 12/√2 ≈ 8.49 puts the probes on the circle at -45° (upper right, inside the sweep) and
    // at 135° (lower left), which only the long way round would reach.
    double d = 12 / std::numbers::sqrt2;
    EXPECT_PRED3(vimo::test::near, pixels.atPoint({20 + d, 20 - d}), rgba8(kInk, Appearance::light), 3);
    EXPECT_PRED3(vimo::test::near, pixels.atPoint({20 - d, 20 + d}), rgba8(kBackground, Appearance::light), 3);
}

TEST_F(RendererTest, WithoutContainerBackgroundTheWidgetIsWhiteOrBlack) {
    RenderTree tree = treeOf({20, 20}, {});
    // With no background the renderer falls back to white in light and black in dark, as the cases
    // expect.
    tree.containerBackground.reset();
    struct Case {
        Appearance appearance;
        Rgba8 expected;
    };
    for (const Case& c : {Case{Appearance::light, {255, 255, 255, 255}}, Case{Appearance::dark, {0, 0, 0, 255}}}) {
        SCOPED_TRACE(c.appearance == Appearance::light ? "light" : "dark");
        // at(5,5) reads a raw pixel of the 40 by 40 PNG.
        EXPECT_EQ(vimo::test::RenderedPixels(png(tree, options(c.appearance), "plain")).at(5, 5), c.expected);
    }
}

TEST_F(RendererTest, SvgCarriesTheTextsAsTheyReadAtTheRenderDate) {
    Font font = Font::custom("SFUIDisplay-Regular", 12);
    RenderTree tree = treeOf({120, 60}, {
        textNode({4, 4}, {{"Fat & <protein>", {}, font, kInk}}),
        // Laid out 5 minutes before the timer's date, drawn a second later.
        textNode({4, 30}, {{"5:00", kDate.addingTimeInterval(300), font, kInk}}),
    });
    RenderOptions o = options();
    // The timer runs to kDate + 300 and the drawing is made at kDate + 1, so 299 seconds remain
    // and the SVG must read 4:59, not the 5:00 the layout saw.
    o.date = kDate.addingTimeInterval(1);
    std::string drawing = svg(tree, o);
    std::string error;
    // Loading the file back checks that the SVG can be read and is sized in pixels: 120 by 60 at
    // scale 2 gives 240 by 120.
    auto readBack = SvgImage::load(dir_ / "drawing.svg", error);
    ASSERT_NE(readBack, nullptr) << error;
    EXPECT_EQ(readBack->intrinsicSize(), (Size{240, 120}));
    // &, < and > come out escaped in the SVG text.
    EXPECT_EQ(svgTextLines(drawing), (std::vector<std::string>{"Fat &amp; &lt;protein&gt;", "4:59"}));
}

TEST_F(RendererTest, TextBreaksWhereTheLayoutMeasuredIt) {
    struct Case {
        const char* text;
        std::optional<double> maxWidth;
        std::optional<int> lineLimit;
        std::vector<std::string> lines;
    };
    // With no width limit the line stays whole; at 70 it breaks after "left"; at 40 each word gets
    // its own line; a newline always breaks.
    const Case cases[] = {
        {"Water left today", std::nullopt, std::nullopt, {"Water left today"}},
        {"Water left today", 70, std::nullopt, {"Water left", "today"}},
        {"Water left today", 40, std::nullopt, {"Water", "left", "today"}},
        {"first\nsecond", std::nullopt, std::nullopt, {"first", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" in ") + (c.maxWidth ? std::to_string(*c.maxWidth) : "any width"));
        RenderTree tree = treeOf(
            {120, 80}, {textNode({0, 0}, {{c.text, {}, Font::custom("SFUIDisplay-Regular", 12), kInk}}, c.maxWidth,
                                 c.lineLimit)});
        EXPECT_EQ(svgTextLines(svg(tree, options())), c.lines);
    }
}

TEST_F(RendererTest, ALineLimitEndsTheLastLineInAnEllipsis) {
    RenderTree tree = treeOf({120, 80}, {textNode({0, 0}, {{"Water left today", {}, Font::custom("SFUIDisplay-Regular", 12), kInk}}, 40, 2)});
    // Width 40 gives three lines; the limit of 2 keeps two, and the second ends in an ellipsis
    // after the word that fits.
    EXPECT_EQ(svgTextLines(svg(tree, options())), (std::vector<std::string>{"Water", "left \u2026"}));
}

// Laid out and drawn with pango, as the widgets are.
TEST_F(RendererTest, DrawsTheLinesTheLayoutShowsEndingInAnEllipsis) {
    Font font = Font::custom("SFUIDisplay-Regular", 12);
    // The layout measures with the same pango measurer that the renderer draws with; the second
    // service is left null.
    LayoutServices services{std::make_shared<PangoTextMeasurer>(std::make_shared<FontMap>(FontMap::builtIn())),
                            nullptr};
    struct Case {
        const char* name;
        View view;
        std::vector<std::string> lines;  // drawn; a line ending in "…" is matched up to it
    };
    const Case cases[] = {
        // The frame is as wide as the row: the cut line fills it.
        {"one line cut at the width it has", Text("Water left today and tomorrow").font(font).lineLimit(1).frame(90, 40),
         {"Water left t\u2026"}},
        {"a line break in a one-line text", Text("first\nsecond").font(font).lineLimit(1), {"first\u2026"}},
        {"a line break in a one-line frame", Text("first\nsecond").font(font).frame(100, 16), {"first\u2026"}},
        {"two lines of three paragraphs", Text("one\ntwo\nthree").font(font).lineLimit(2), {"one", "two\u2026"}},
        {"the second paragraph wraps", Text("one\nWater left today").font(font).lineLimit(2).frame(40, 100),
         {"one", "Wat\u2026"}},
        {"every line without a limit", Text("one\ntwo\nthree").font(font), {"one", "two", "three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Here layout frames the text, unlike the hand-built trees above, so the renderer must
        // draw exactly the lines that frame allows.
        RenderTree tree = layout(c.view, {120, 80}, Environment(), services);
        std::vector<std::string> drawn = svgTextLines(svg(tree, options()));
        ASSERT_EQ(drawn.size(), c.lines.size()) << testing::PrintToString(drawn);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const std::string& expected = c.lines[i];
            std::string ellipsis = "\u2026";
            // A line ending in an ellipsis is matched loosely. head drops the ellipsis and one
            // more byte, so "Water left t…" only has to start with "Water left " and end in "…",
            // letting the cut fall one letter sooner or anywhere later. A lone ellipsis is
            // compared whole.
            if (expected.size() > ellipsis.size() && expected.ends_with(ellipsis)) {
                std::string head = expected.substr(0, expected.size() - ellipsis.size() - 1);
                EXPECT_TRUE(drawn[i].starts_with(head) && drawn[i].ends_with(ellipsis)) << drawn[i];
            } else {
                EXPECT_EQ(drawn[i], expected);
            }
        }
    }
}

// A ring of a value thousands of times its goal: an outline to fill, as the
// rings make it, and a plain stroke. Past its first turn an arc covers
// nothing new, so every sweep draws as 1.3 turns do, with no more curves than
// an arc of under two turns (1,000 turns took 3.4 s to draw).
TEST_F(RendererTest, AnArcOfThousandsOfTurnsDrawsAtMostTwoAndLooksTheSame) {
    // Each ring starts at 12 o'clock and sweeps the given number of turns. Every count tested ends
    // in .3, so all of them stop at the same angle and their caps land in the same place.
    auto ring = [](double turns) {
        Path arc;
        Angle start = Angle::degrees(-90);
        arc.addArc({30, 30}, 20, start, Angle::radians(start.radians() + turns * 2 * std::numbers::pi), false);
        RenderNode outline = node(RenderNodeKind::shape, {{0, 0}, {60, 60}});
        // The outline is the stroke turned into a path to fill, as the rings make it; the thin
        // stroke on top draws the arc itself.
        outline.shape.path = arc.strokedPath(StrokeStyle{.lineWidth = 6, .lineCap = LineCap::round});
        outline.shape.fill = kRing;
        RenderNode stroke = node(RenderNodeKind::shape, {{0, 0}, {60, 60}});
        stroke.shape.path = arc;
        stroke.shape.stroke = kFill;
        stroke.shape.strokeStyle = StrokeStyle{.lineWidth = 1, .lineCap = LineCap::round};
        return treeOf({60, 60}, {outline, stroke});
    };
    // 1.3 turns is the look that every larger sweep must match, and the SVG of 1.9 turns bounds
    // how many curves any sweep may write.
    vimo::test::RenderedPixels expected(png(ring(1.3), options(), "turns-1.3"));
    std::size_t underTwoTurns = svg(ring(1.9), options()).size();
    for (double turns : {2.3, 1000.3, 10000.3}) {
        SCOPED_TRACE(turns);
        // The size of the SVG stands for the number of curves written.
        EXPECT_LE(svg(ring(turns), options()).size(), underTwoTurns);
        vimo::test::RenderedPixels pixels(png(ring(turns), options(), "turns"));
        ASSERT_EQ(pixels.width(), expected.width());
        int differing = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                differing += !vimo::test::near(pixels.at(x, y), expected.at(x, y), 2);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(RendererTest, AMissingImageDrawsNothingAndIsLoggedOnce) {
    RenderTree without = treeOf({40, 40}, {colorNode({{0, 0}, {10, 10}}, kFill)});
    // with copies the tree and adds two missing images, one tinted and one not, so its drawing
    // must match the drawing of without exactly.
    RenderTree with = without;
    with.root.children.push_back(imageNode({{10, 10}, {20, 20}}, "no_such_icon", kTint));
    with.root.children.push_back(imageNode({{20, 20}, {20, 20}}, "no_such_icon", std::nullopt));

    // Each png call makes a new Renderer, so the single log line has to hold across renderers and
    // across both nodes.
    ScopedLogCapture log;
    vimo::test::RenderedPixels first(png(with, options(), "with-1"));
    vimo::test::RenderedPixels second(png(with, options(), "with-2"));
    // RenderedPixels compares its size and every pixel.
    EXPECT_EQ(first, vimo::test::RenderedPixels(png(without, options(), "without")));
    EXPECT_EQ(second, first);
    auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no_such_icon") != std::string::npos; }),
              1);
}

TEST_F(RendererTest, LinkOutlinesOnlyWhenAsked) {
    RenderTree tree = treeOf({60, 40}, {node(RenderNodeKind::link, {{10, 10}, {40, 20}})});
    tree.root.children.back().url = Url::fromString("vimo://widget/water");
    Rgba8 background = rgba8(kBackground, Appearance::light);
    for (bool outline : {false, true}) {
        SCOPED_TRACE(outline ? "outlined" : "plain");
        RenderOptions o = options();
        o.outlineLinks = outline;
        // (12, 10.5) lies on the link's top edge at y 10; it differs from the background only when
        // outlining is on.
        Rgba8 edge = vimo::test::RenderedPixels(png(tree, o, "link")).atPoint({12, 10.5});
        EXPECT_EQ(vimo::test::near(edge, background), !outline) << edge;
    }
}

// An angle so large that a double holds it to a few radians: the arc still
// draws at once, as a whole ring (cairo kept halving it for ever).
TEST_F(RendererTest, AnArcToAHugeAngleDrawsAWholeRing) {
    // clockwise follows the sign of end, so each sweep heads toward its end angle.
    for (double end : {2.5754459864862845e16, -1e300}) {
        SCOPED_TRACE(end);
        Path arc;
        arc.addArc({30, 30}, 20, Angle::radians(3.2), Angle::radians(end), /*clockwise=*/end < 0);
        vimo::test::RenderedPixels pixels(png(strokedPath(arc), options(), "huge-angle"));
        Rgba8 background = rgba8(kBackground, Appearance::light);
        // The four points at radius 20 on each side of (30,30) must all be stroked, which shows a
        // whole ring.
        for (Point p : {Point{50, 30}, Point{30, 50}, Point{10, 30}, Point{30, 10}})
            EXPECT_FALSE(vimo::test::near(pixels.atPoint(p), background)) << p.x << "," << p.y;
    }
}

// A radius far past the picture: the arc draws at once (a radius of 1e260
// drew for minutes), as the straight line it all but is where it shows.
TEST_F(RendererTest, AnArcOfAHugeRadiusDrawsAtOnceAsItsChord) {
    struct Case {
        double radius;
        bool shows;  // the arc passes through (10…50, 30)
    } cases[] = {{1e12, true}, {6.259259259259e260, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radius);
        // Centred below the picture, so that its top passes through (30, 30)
        // when the radius lets a double say so.
        double half = c.shows ? 20 / c.radius : 1e-3;
        Path arc;
        arc.addArc({30, 30 + c.radius}, c.radius, Angle::radians(-std::numbers::pi / 2 - half),
                   Angle::radians(-std::numbers::pi / 2 + half), false);
        vimo::test::RenderedPixels pixels(png(strokedPath(arc), options(), "huge-radius"));
        Rgba8 background = rgba8(kBackground, Appearance::light);
        for (Point p : {Point{15, 30}, Point{30, 30}, Point{45, 30}})
            EXPECT_EQ(!vimo::test::near(pixels.atPoint(p), background), c.shows) << p.x << "," << p.y;
        // These points lie off the chord: above it, below it, and past its ends at 10 and 50.
        for (Point p : {Point{30, 10}, Point{30, 50}, Point{5, 30}, Point{55, 30}})
            EXPECT_TRUE(vimo::test::near(pixels.atPoint(p), background)) << p.x << "," << p.y;
    }
}

// A link reaching far past the picture is outlined where it shows, at the
// cost of the picture, not of its length (it took seconds and lost its edges).
TEST_F(RendererTest, AHugeLinkIsOutlinedWhereItShows) {
    // The link is 1e8 high, so almost all of it lies outside the 60 by 40 picture.
    RenderTree tree = treeOf({60, 40}, {node(RenderNodeKind::link, {{10, 10}, {30, 1e8}})});
    tree.root.children.back().url = Url::fromString("vimo://widget/water");
    RenderOptions o = options();
    o.outlineLinks = true;
    vimo::test::RenderedPixels pixels(png(tree, o, "huge-link"));
    Rgba8 background = rgba8(kBackground, Appearance::light);
    // Tests six points, one step apart, so that a gap between dashes cannot hide the outline.
    auto outlined = [&](Point a, Point step) {
        for (int i = 0; i < 6; ++i)
            if (!vimo::test::near(pixels.atPoint({a.x + i * step.x, a.y + i * step.y}), background)) return true;
        return false;
    };
    EXPECT_TRUE(outlined({12, 10.5}, {1, 0}));
    EXPECT_TRUE(outlined({10.5, 12}, {0, 1}));
    // (30,25) lies inside the link, away from its edges.
    EXPECT_FALSE(outlined({30, 25}, {1, 0}));
    o.scale = 0.2;  // dashes under a pixel long
    // Even when each dash is under a pixel long, the SVG keeps a dashed outline.
    EXPECT_NE(svg(tree, o).find("stroke-dasharray"), std::string::npos);
}

TEST_F(RendererTest, RefusesADrawingItCannotMake) {
    struct Case {
        const char* what;
        Size size;
        double scale;
    };
    // Each case is a size or scale that no drawing can be made of: empty, negative, NaN, a zero or
    // infinite scale, or 100000 wide at scale 2, which is beyond the renderer's pixel limit.
    const Case cases[] = {
        {"empty widget", {0, 0}, 2},
        {"negative width", {-10, 10}, 2},
        {"not a number", {NAN, 10}, 2},
        {"scale 0", {10, 10}, 0},
        {"infinite scale", {10, 10}, INFINITY},
        {"beyond the pixel limit", {100000, 10}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderOptions o = options();
        o.scale = c.scale;
        std::string error;
        std::filesystem::path path = dir_ / "refused.png";
        EXPECT_FALSE(Renderer(o).writePNG(treeOf(c.size, {}), path, error));
        EXPECT_FALSE(error.empty());
        // A refused PNG leaves no file behind.
        EXPECT_FALSE(std::filesystem::exists(path));
        error.clear();
        EXPECT_FALSE(Renderer(o).writeSVG(treeOf(c.size, {}), dir_ / "refused.svg", error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(RendererTest, AnUnwritableFileIsAnError) {
    std::string error;
    EXPECT_FALSE(Renderer(options()).writePNG(sampleTree(), dir_ / "no-such-folder" / "x.png", error));
    // The error names the path that could not be written.
    EXPECT_NE(error.find("no-such-folder"), std::string::npos);
    error.clear();
    EXPECT_FALSE(Renderer(options()).writeSVG(sampleTree(), dir_ / "no-such-folder" / "x.svg", error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos);
}

}  // namespace

namespace {

// Reads a whole file as bytes, so that pictures can be compared exactly.
std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

// A viewer that has the old picture open keeps reading it whole while the new
// one is written, and a killed writer's leftover goes with the next picture.
TEST_F(RendererTest, APictureIsReplacedWholeNotRewrittenInPlace) {
    namespace fs = std::filesystem;
    // Runs the same steps for a PNG and for an SVG.
    for (const char* name : {"picture.png", "picture.svg"}) {
        SCOPED_TRACE(name);
        const fs::path path = dir_ / name;
        // A leftover of the kind a killed write might leave, hidden beside the picture.
        const fs::path leftover = dir_ / ("." + std::string(name) + ".x1Y2z3");
        std::string error;
        auto write = [&](Appearance appearance) {
            return path.extension() == ".png" ? Renderer(options(appearance)).writePNG(sampleTree(), path, error)
                                              : Renderer(options(appearance)).writeSVG(sampleTree(), path, error);
        };
        ASSERT_TRUE(write(Appearance::light)) << error;
        const std::string before = bytesOf(path);
        // The hard link plays a viewer that holds the old picture open; it shares the old file's
        // data, so it changes only if the picture is rewritten in place.
        fs::create_hard_link(path, dir_ / "open-in-viewer");
        vimo::test::writeFile(leftover, "cut");
        // Ageing the leftover by an hour makes it look stale to the next write.
        fs::last_write_time(leftover, fs::file_time_type::clock::now() - std::chrono::hours(1));

        ASSERT_TRUE(write(Appearance::dark)) << error;
        // The hard link still reads the old bytes only if the new picture was written elsewhere
        // and moved over the name.
        EXPECT_TRUE(bytesOf(dir_ / "open-in-viewer") == before) << "the open picture was rewritten";
        EXPECT_TRUE(bytesOf(path) != before) << "the new picture was not written";
        EXPECT_FALSE(fs::exists(leftover));
        // Removing the link lets the next file type create it again, since create_hard_link fails
        // on a name that already exists.
        fs::remove(dir_ / "open-in-viewer");
    }
}

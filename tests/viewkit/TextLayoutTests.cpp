/*
 * Checks how the view layout sizes, cuts and styles text nodes, using the fake measurer from
 * fakeServices, so every expected size is a simple product of the kSmall metrics. Most tests build
 * a view, run layout on an offer and read text frames and line limits back from the render tree
 * through framesOfKind, findText or findNodes. The long-text tests wrap a fresh fake measurer in a
 * CountingMeasurer to bound how much text the layout hands to measurement. The closing tests check
 * text runs, copied texts, timers and localized lookup.
 */
#include "CountingMeasurer.h"
#include "FakeTextMeasurer.h"
#include "RenderTreeQueries.h"

#include "tests/support/TempDir.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FormatConfig.h"
#include "platform/foundation/Locale.h"
#include "platform/viewkit/Layout.h"

#include <gtest/gtest.h>

namespace platform::view {
namespace {

using vimo::test::fakeServices;
using vimo::test::findText;
using vimo::test::framesOfKind;

const Font kSmall = Font::custom("F", 10);  // 5 per character, lines 12 high

// Lays out with the fake services and a default environment, unless a test passes its own, as the
// timer test does to fix the layout date.
RenderTree layOut(const View& view, Size size, Environment env = Environment()) {
    return layout(view, size, env, fakeServices());
}

TEST(TextLayout, WrapsAndCutsLinesToTheOffer) {
    struct Case {
        const char* name;
        View view;
        Size offer;
        Size size;
        std::optional<int> lineLimit;  // as handed to the renderer
    };
    // Sizes follow from kSmall: "aaaa bbbb" is 9 characters, 45 wide; at width 30 each 4-letter
    // word goes on its own line, 20 wide, and two lines make 24 high.
    const Case cases[] = {
        {"one line when it fits", Text("aaaa bbbb").font(kSmall), {100, 100}, {45, 12}, std::nullopt},
        {"wraps at the offered width", Text("aaaa bbbb").font(kSmall), {30, 100}, {20, 24}, std::nullopt},
        {"a word wider than the offer is cut to it", Text("aaaaaaaa").font(kSmall), {30, 100}, {30, 12}, std::nullopt},
        // A text cut inside a paragraph ends in an ellipsis at the width it has.
        {"line limit", Text("aaaa bbbb cccc").font(kSmall).lineLimit(2), {30, 100}, {30, 24}, 2},
        {"lines beyond the offered height are left out", Text("aaaa bbbb cccc").font(kSmall), {30, 30}, {30, 24}, 2},
        {"one line shows even in no height", Text("aaaa bbbb").font(kSmall), {30, 0}, {30, 12}, 1},
        {"hard line break", Text("ab\ncdef").font(kSmall), {100, 100}, {20, 24}, std::nullopt},
        {"empty text takes no space", Text("").font(kSmall), {100, 100}, {0, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = layOut(c.view, c.offer);
        auto frames = framesOfKind(tree, RenderNodeKind::text);
        // Asserted so that frames[0] is never read when the tree holds no text node.
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].size, c.size);
        // The text node is read as the root's first child; its lineLimit is the view's own limit,
        // or the count of lines the offered height holds when lines are left out, and empty when
        // every line shows.
        EXPECT_EQ(tree.root.children[0].text.lineLimit, c.lineLimit);
    }
}

TEST(TextLayout, ACutTextEndsInAnEllipsisAtTheWidthItHas) {
    struct Case {
        const char* name;
        View view;
        double width;  // offered; the height offered is 100
        Size size;
        std::optional<int> lineLimit;  // as handed to the renderer
    };
    // The fake font measures bytes: the ellipsis is 3 of them, 15 points.
    const Case cases[] = {
        {"one line cut inside its paragraph fills the width",
         Text("Extraordinarily Long Organic Name").font(kSmall).lineLimit(1), 120, {120, 12}, 1},
        {"one line cut at a line break shows the line and the ellipsis", Text("ab\ncdef").font(kSmall).lineLimit(1),
         100, {25, 12}, 1},
        {"the line and the ellipsis within the width", Text("abcd\nef").font(kSmall).lineLimit(1), 30, {30, 12}, 1},
        {"without a width, the line and the ellipsis", Text("ab\ncdef").font(kSmall).lineLimit(1).fixedSize(), 100,
         {25, 12}, 1},
        {"two lines of three paragraphs", Text("ab\ncdef\ng").font(kSmall).lineLimit(2), 100, {35, 24}, 2},
        {"the second paragraph wraps and is cut", Text("ab\ncdef ghij").font(kSmall).lineLimit(2), 30, {30, 24}, 2},
        {"a text that fits is not cut", Text("ab\ncd").font(kSmall).lineLimit(2), 100, {10, 24}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each text is framed at the case width and 100 high inside a 200 × 200 offer. Worked
        // example: "ab\ncdef" cut to one line is "ab" (10) plus the ellipsis (15), 25 wide;
        // "ab\ncdef\ng" at two lines ends "cdef" (20) plus 15, so 35.
        auto tree = layOut(c.view.frame(c.width, 100), {200, 200});
        auto texts = vimo::test::findNodes(tree.root, [](const RenderNode& n) { return n.kind == RenderNodeKind::text; });
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->frame.size, c.size);
        EXPECT_EQ(texts[0]->text.lineLimit, c.lineLimit);
    }
}

TEST(TextLayout, ALongTextIsMeasuredOnlyAsFarAsItShowsAndInPieces) {
    std::string name;
    while (name.size() < 30000) name += "Organic ";
    struct Case {
        const char* name;
        View view;
        std::size_t longest;  // at most, of one measurement
        std::size_t total;    // at most, of all
    };
    // Five 12-high lines fit the 60-high frame; the first two cases keep all measured text within
    // 2048, while the column may measure the whole name up to three times.
    const Case cases[] = {
        {"one line", Text(name).font(kSmall).lineLimit(1), 1024, 2048},
        {"as many lines as the height holds", Text(name).font(kSmall).frame(100, 60), 1024, 2048},
        // A stack asks for the text's height when it may take any.
        {"all lines", VStack({Text(name).font(kSmall), Text("x").font(kSmall)}), 1024, 3 * name.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new counting measurer per case, so longest and total count only that case's
        // measurements.
        auto measurer = std::make_shared<vimo::test::CountingMeasurer>(std::make_shared<vimo::test::FakeTextMeasurer>());
        layout(c.view, {100, 100}, Environment(), {measurer, nullptr});
        EXPECT_LE(measurer->longest, c.longest);
        EXPECT_LE(measurer->total, c.total);
    }
}

TEST(TextLayout, PiecesOfALongTextBreakAsTheWholeDoes) {
    std::string text;
    // Words of 1 to 11 letters, cycling through the alphabet, until the text reaches 3000
    // characters, so line breaks fall at many different points.
    for (int i = 0; text.size() < 3000; ++i) text += std::string(1 + i % 11, 'a' + i % 26) + " ";
    vimo::test::FakeTextMeasurer whole;
    // The reference lines come from one measurement of the whole text at width 73 by a separate
    // fake measurer; the layout may measure in pieces but must still match the widest line and the
    // summed line heights.
    auto expected = whole.measure({{text, kSmall}}, 73);
    // The frame fixes the width at 73 and leaves the height free; the offer of 100000 high lets
    // every line show.
    auto tree = layout(Text(text).font(kSmall).frame(73, std::nullopt), {200, 100000}, Environment(), fakeServices());
    auto frames = framesOfKind(tree, RenderNodeKind::text);
    ASSERT_EQ(frames.size(), 1u);
    double height = 0, width = 0;
    for (const auto& line : expected) {
        height += line.height;
        width = std::max(width, line.width);
    }
    EXPECT_EQ(frames[0].size, (Size{width, height}));
}

// A looked-up plural entry carries its variants hidden at its end, for the
// format functions; a text view shows, measures and hands on the text alone.
TEST(TextLayout, ATextNeverHoldsThePluralVariantsOfALookedUpText) {
    FormatConfig config{"en", {{"name", {"d", {{"one", "cup"}, {"other", "cups"}}}}}};
    // attachFormatConfig returns the format with the plural config attached; the laid-out texts
    // must hold only the visible format, as the findText lookups show.
    std::string cup = attachFormatConfig("%#@name@", config);
    auto tree = layOut(HStack({Text("2" + cup).font(kSmall), Text("1 " + cup + " • 240ml").font(kSmall)}), {400, 100});
    EXPECT_NE(findText(tree, "2%#@name@"), nullptr);
    const RenderNode* second = findText(tree, "1 %#@name@ • 240ml");
    ASSERT_NE(second, nullptr);
    // The width counts only the bytes of the visible string at 5 each, so the attached variants
    // take no part in measurement.
    EXPECT_EQ(second->frame.size.width, 5.0 * std::string("1 %#@name@ • 240ml").size());
}

TEST(TextLayout, RunsKeepTheirOwnStyleAndTakeTheInheritedOne) {
    Font bold = Font::custom("SFProDisplay-Bold", 16);
    Font regular = Font::custom("SFUIDisplay-Regular", 16);
    Color text(0.1, 0.2, 0.3), light(0.5, 0.5, 0.5);
    auto joined = (Text("12 g").font(bold) + Text(" left").foregroundColor(light)).foregroundColor(text);
    // Font and alignment set on the stack are inherited by the joined text; each run keeps its own
    // font or colour, and the outer colour fills in only where a run has none.
    auto tree = layOut(VStack({joined, Text("plain")}).font(regular).multilineTextAlignment(TextAlignment::center),
                       {200, 200});

    const RenderNode* node = findText(tree, "12 g left");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->text.runs.size(), 2u);
    EXPECT_EQ(node->text.runs[0], (RenderTextRun{"12 g", std::nullopt, bold, text}));
    // The first run keeps its bold font and takes the outer colour; the second takes the inherited
    // regular font and keeps its own light colour.
    EXPECT_EQ(node->text.runs[1], (RenderTextRun{" left", std::nullopt, regular, light}));
    EXPECT_EQ(node->text.alignment, TextAlignment::center);
    // 9 characters of 8 points.
    EXPECT_EQ(node->frame.size, (Size{72, 19.2}));

    // Without any style: the body font in the primary colour.
    auto plainTree = layOut(Text("plain"), {200, 200});
    const RenderNode* plain = findText(plainTree, "plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->text.runs[0].font, Font::body());
    EXPECT_EQ(plain->text.runs[0].color.resolved(Appearance::light), Color::black());
    EXPECT_EQ(plain->text.runs[0].color.resolved(Appearance::dark), Color::white());
    EXPECT_EQ(plain->text.alignment, TextAlignment::leading);
}

// A text styled in a chain hands its runs on; one whose node another text
// shares must keep them.
TEST(TextLayout, StylingATextLeavesTheTextsSharingItAlone) {
    Font bold = Font::custom("SFProDisplay-Bold", 16);
    Color red(1, 0, 0);
    Text plain("12 g");
    Text shared = plain;
    // shared is a copy of plain, and styling the moved copy must leave plain unstyled; styling
    // plain itself as an lvalue returns a styled result and still leaves plain unchanged.
    Text styled = std::move(shared).font(bold).foregroundColor(red);
    EXPECT_EQ(plain.runs(), (std::vector<TextRun>{TextRun{"12 g", {}, {}, {}}}));
    EXPECT_EQ(styled.runs(), (std::vector<TextRun>{TextRun{"12 g", {}, bold, red}}));
    EXPECT_EQ(plain.foregroundColor(red).runs(), (std::vector<TextRun>{TextRun{"12 g", {}, {}, red}}));
    EXPECT_EQ(plain.runs(), (std::vector<TextRun>{TextRun{"12 g", {}, {}, {}}}));
}

TEST(TextLayout, TimerReadsAsAtTheLayoutDateAndKeepsItsDate) {
    Environment env;
    Date now = Date(700000000);
    env.setDate(now);
    struct Case {
        double offset;
        const char* text;
    };
    // Offsets are seconds from the layout date: 300 reads 5:00, -3723 (one hour, two minutes,
    // three seconds back) reads 1:02:03, and half a second reads 0:00.
    const Case cases[] = {{300, "5:00"}, {-3723, "1:02:03"}, {0.5, "0:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Date target = now.addingTimeInterval(c.offset);
        auto tree = layOut(Text("left ").font(kSmall) + Text::timer(target).font(kSmall), {200, 100}, env);
        const RenderNode* node = findText(tree, std::string("left ") + c.text);
        ASSERT_NE(node, nullptr);
        // The timer run keeps its target date, and the tree records the environment's date as the
        // date it was laid out at.
        EXPECT_EQ(node->text.runs[1].timerDate, target);
        // 5 points for each character of "left " and of the timer text, so the timer is measured
        // as the string it shows.
        EXPECT_EQ(node->frame.size.width, 5.0 * (5 + std::string(c.text).size()));
        EXPECT_EQ(tree.date, now);
    }
}

TEST(TextLayout, LocalizedTextLooksTheKeyUpAndFillsIt) {
    vimo::test::TempDir bundle;
    vimo::test::writeFile(bundle / "en.lproj/Localizable.strings",
                          "\" %@\" = \" (%@)\";\n\"00:00:00\" = \"--:--:--\";\n");
    // For the rest of the test the main bundle points at the temporary directory and the preferred
    // language is en, so localized lookup reads the strings file written above.
    ScopedMainBundlePath mainBundle(bundle.path());
    ScopedPreferredLanguages languages({"en"});
    struct Case {
        Text text;
        const char* expected;
    };
    const Case cases[] = {
        {Text::localized(" %@", {"left"}), " (left)"},
        {Text::localized("00:00:00"), "--:--:--"},
        // Without an entry the key is the format.
        {Text::localized("%lld%@", {25, " % of energy"}), "25 % of energy"},
        // A key without arguments is no format.
        {Text::localized("100%"), "100%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // No layout runs here: each localized text already holds one run with the looked-up and
        // filled text.
        ASSERT_EQ(c.text.runs().size(), 1u);
        EXPECT_EQ(c.text.runs()[0].text, c.expected);
    }
}

}  // namespace
}  // namespace platform::view

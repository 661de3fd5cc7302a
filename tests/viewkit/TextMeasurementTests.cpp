/*
 * Checks the parts under text measurement: FontMap, which maps font names to faces from a built-in
 * table or a bundle's Fonts.json, PangoTextMeasurer, which measures runs into lines with pango on
 * the installed fonts, and the default layout services. The pango tests assert relations and
 * bounds rather than exact sizes. One test compares a remembering measurer with fresh ones, and
 * others wrap pango in a CountingMeasurer to bound the text the layout hands it.
 */
#include "tests/support/TempDir.h"

#include "platform/foundation/SystemLog.h"
#include "platform/foundation/Bundle.h"
#include "platform/viewkit/FontMap.h"
#include "platform/viewkit/Layout.h"
#include "platform/viewkit/PangoTextMeasurer.h"
#include "CountingMeasurer.h"
#include "RenderTreeQueries.h"

#include <gtest/gtest.h>

namespace platform::view {
namespace {

TEST(FontMap, BuiltInNamesAndFallback) {
    FontMap map = FontMap::builtIn();
    struct Case {
        const char* name;
        FontFace face;
    };
    // Each known name maps to DejaVu Sans at its weight; an unknown name falls back to the regular
    // weight, 400.
    const Case cases[] = {
        {"SFUIDisplay-Regular", {"DejaVu Sans", 400}}, {"SFUIDisplay-Semibold", {"DejaVu Sans", 600}},
        {"SFProDisplay-Bold", {"DejaVu Sans", 700}},   {"SFUIDisplay-Heavy", {"DejaVu Sans", 800}},
        {"Unknown-Font", {"DejaVu Sans", 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(map.faceFor(c.name), c.face);
    }
}

TEST(FontMap, BundleFileReplacesEntriesAndABrokenOneIsLeftUnused) {
    struct Case {
        const char* name;
        const char* file;
        FontFace regular;
        FontFace bold;
        const char* log;  // empty: nothing logged
    };
    // A valid file replaces the entries it names, and an entry without a weight takes 400; in the
    // other cases both names keep their built-in faces and one line naming the fault is logged.
    const Case cases[] = {
        {"own entries", R"({"SFUIDisplay-Regular": {"family": "DejaVu Serif"}, "SFProDisplay-Bold": {"family": "DejaVu Serif", "weight": 900}})",
         {"DejaVu Serif", 400}, {"DejaVu Serif", 900}, ""},
        {"not JSON", "{", {"DejaVu Sans", 400}, {"DejaVu Sans", 700}, "not JSON"},
        {"no family", R"({"SFProDisplay-Bold": {"weight": 700}})", {"DejaVu Sans", 400}, {"DejaVu Sans", 700},
         "\"SFProDisplay-Bold\" has no family text"},
        {"weight out of range", R"({"SFProDisplay-Bold": {"family": "X", "weight": 5000}})", {"DejaVu Sans", 400},
         {"DejaVu Sans", 700}, "the weight of \"SFProDisplay-Bold\" is no whole number from 1 to 1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vimo::test::TempDir bundle;
        vimo::test::writeFile(bundle / "Fonts.json", c.file);
        // The capture starts before the map is built, so the load's log lines land in it.
        ScopedLogCapture log;
        auto map = FontMap::forBundlePath(bundle.path().string());
        EXPECT_EQ(map->faceFor("SFUIDisplay-Regular"), c.regular);
        EXPECT_EQ(map->faceFor("SFProDisplay-Bold"), c.bold);
        // A case with a message expects exactly one logged line containing it; a case without one
        // expects no lines at all.
        if (*c.log) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find(c.log), std::string::npos) << log.lines()[0];
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

// Pango measures the installed DejaVu fonts; only relations are asserted, so
// that a font update does not break the test.
TEST(PangoTextMeasurer, MeasuresWithTheMappedFonts) {
    PangoTextMeasurer measurer(std::make_shared<FontMap>(FontMap::builtIn()));
    Font regular = Font::custom("SFUIDisplay-Regular", 16);
    Font bold = Font::custom("SFProDisplay-Bold", 16);

    // No width measures without wrapping, so the text stays on one line.
    auto one = measurer.measure({{"Water left", regular}}, std::nullopt);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_GT(one[0].width, 60);
    EXPECT_LT(one[0].width, 120);
    EXPECT_GT(one[0].height, 16);
    EXPECT_GT(one[0].baseline, 10);
    EXPECT_LT(one[0].baseline, one[0].height);

    EXPECT_GT(measurer.measure({{"Water left", bold}}, std::nullopt)[0].width, one[0].width);
    // Doubling the size roughly doubles the width, within one point.
    EXPECT_NEAR(measurer.measure({{"Water left", Font::custom("SFUIDisplay-Regular", 32)}}, std::nullopt)[0].width,
                2 * one[0].width, 1);

    // At 70% of the one-line width the two runs of different fonts must wrap into two lines, the
    // first within that width.
    auto wrapped = measurer.measure({{"Water ", regular}, {"left", bold}}, one[0].width * 0.7);
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_LE(wrapped[0].width, one[0].width * 0.7);

    // Measuring again at exactly the width found keeps the lines.
    EXPECT_EQ(measurer.measure({{"Water left", regular}}, one[0].width).size(), 1u);
    EXPECT_EQ(measurer.measure({{"a\nb", regular}}, std::nullopt).size(), 2u);
    // An empty text still yields one line.
    EXPECT_EQ(measurer.measure({{"", regular}}, std::nullopt).size(), 1u);
    // A width beyond pango's integer units measures as no width.
    auto unbounded = measurer.measure({{"a\nb", regular}}, std::nullopt);
    auto huge = measurer.measure({{"a\nb", regular}}, 1e30);
    ASSERT_EQ(huge.size(), unbounded.size());
    // The second line is compared as well, so both lines must come out as they do with no width.
    EXPECT_EQ(huge[1].width, unbounded[1].width);
}

// A measurer remembers what it measured; asked in any order, at any width,
// it answers what a measurer that has never seen the text answers.
TEST(PangoTextMeasurer, RememberedMeasurementsAreThoseOfAFreshMeasurer) {
    auto fonts = std::make_shared<FontMap>(FontMap::builtIn());
    PangoTextMeasurer remembering(fonts);
    Font regular = Font::custom("SFUIDisplay-Regular", 16);
    Font bold = Font::custom("SFProDisplay-Bold", 16);
    const std::vector<MeasuredRun> texts[] = {
        {{"Water left", regular}},
        {{"Water ", regular}, {"left", bold}},
        {{"Water left", bold}},  // the same text in another font
        {{"Water left", Font::custom("SFUIDisplay-Regular", 22)}},  // and at another size
        {{"Water", regular}, {" left", regular}},  // the same characters, split otherwise
        {{"a\nb", regular}},
        {{"", regular}},
    };
    // The widths are none, one wide enough for any line, two that wrap, and 0; the second pass
    // repeats every pair, so answers the measurer has already given are checked as well as first
    // answers.
    const std::optional<double> widths[] = {std::nullopt, 1000, 90, 40, 40, std::nullopt, 0};
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& runs : texts) {
            for (const auto& width : widths) {
                SCOPED_TRACE(runs.front().text + " at " + (width ? std::to_string(*width) : "any width"));
                auto remembered = remembering.measure(runs, width);
                // A new measurer for each call has nothing remembered, so it gives the reference
                // answer.
                auto fresh = PangoTextMeasurer(fonts).measure(runs, width);
                ASSERT_EQ(remembered.size(), fresh.size());
                for (size_t i = 0; i < fresh.size(); ++i) {
                    EXPECT_EQ(remembered[i].width, fresh[i].width);
                    EXPECT_EQ(remembered[i].height, fresh[i].height);
                    EXPECT_EQ(remembered[i].baseline, fresh[i].baseline);
                    // start and length are compared too, so remembered lines must lie in the text
                    // where fresh ones do.
                    EXPECT_EQ(remembered[i].start, fresh[i].start);
                    EXPECT_EQ(remembered[i].length, fresh[i].length);
                }
            }
        }
    }
}

TEST(PangoTextMeasurer, LinesSayWhereTheyLieInTheText) {
    PangoTextMeasurer measurer(std::make_shared<FontMap>(FontMap::builtIn()));
    Font regular = Font::custom("SFUIDisplay-Regular", 16);
    auto one = measurer.measure({{"Water", regular}}, std::nullopt);
    // At the width of "Water" the runs break after "Water " and the newline starts a third line;
    // positions count across runs, so "left" starts at 6 and "today", after the newline at 10, at
    // 11.
    auto lines = measurer.measure({{"Water ", regular}, {"left\ntoday", regular}}, one[0].width);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].start, 0u);
    EXPECT_EQ(lines[1].start, 6u);
    EXPECT_EQ(lines[1].length, 4u);
    EXPECT_EQ(lines[2].start, 11u);
    EXPECT_EQ(lines[2].length, 5u);
}

// A line breaker sets the rest of a paragraph again for each line it breaks
// off an unbroken word: measured whole, a 10,000-character name took 5.9 s
// and 30,000 characters 57 s. The layout hands pango pieces of it, and no
// more lines than show.
TEST(PangoTextMeasurer, AnUnbrokenNameIsMeasuredInPieces) {
    std::string name;
    while (name.size() < 30000) name += "Extraordinarily";
    Font font = Font::custom("SFUIDisplay-Semibold", 16);
    struct Case {
        const char* name;
        View view;
        std::size_t total;  // at most, of all text measured
    };
    // One line or the lines of a 150 × 100 frame keep the measured total within 2048; a column
    // that asks for every line may measure up to twice the name.
    const Case cases[] = {
        {"one line", Text(name).font(font).lineLimit(1).frame(150, 40), 2048},
        {"in a frame", Text(name).font(font).frame(150, 100), 2048},
        {"in a column that asks for every line", VStack({Text(name).font(font), Text("x").font(font)}).frame(150, 100),
         2 * name.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto measurer = std::make_shared<vimo::test::CountingMeasurer>(
            std::make_shared<PangoTextMeasurer>(std::make_shared<FontMap>(FontMap::builtIn())));
        auto tree = layout(c.view, {200, 200}, Environment(), {measurer, nullptr});
        // Whatever the case, no single measurement may exceed 1024.
        EXPECT_LE(measurer->longest, 1024u);
        EXPECT_LE(measurer->total, c.total);
        auto texts = vimo::test::findNodes(tree.root, [](const RenderNode& n) { return n.kind == RenderNodeKind::text; });
        ASSERT_FALSE(texts.empty());
        // The text takes the frame's full 150 width and is handed a line limit in every case.
        EXPECT_EQ(texts[0]->frame.width(), 150);
        ASSERT_TRUE(texts[0]->text.lineLimit.has_value());
    }
}

TEST(LayoutServices, DefaultsMeasureWithPangoAndSizeTheMainBundlesImages) {
    vimo::test::TempDir bundle;
    // A 30 × 20 SVG in the bundle's Images directory gives Image("cup") its size.
    vimo::test::writeFile(bundle / "Images/cup.svg",
                          R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20"><rect width="30" height="20"/></svg>)");
    ScopedMainBundlePath mainBundle(bundle.path());
    // Called without services, layout uses the defaults: pango for text and the main bundle for
    // images.
    auto tree = layout(HStack(VerticalAlignment::top, 0, {Image("cup"), Text("Water").font(Font::custom("SFUIDisplay-Regular", 16))}),
                       {200, 100}, Environment());
    ASSERT_EQ(tree.root.children.size(), 2u);
    EXPECT_EQ(tree.root.children[0].frame.size, (Size{30, 20}));
    const Size text = tree.root.children[1].frame.size;
    // Only bounds are checked on the text, since pango measures whatever fonts are installed.
    EXPECT_GT(text.width, 30);
    EXPECT_GT(text.height, 16);
}

}  // namespace
}  // namespace platform::view

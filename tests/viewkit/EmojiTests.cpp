/*
 * Tests how emoji are handled in text, from finding them to drawing them. It checks that
 * `emojiRanges` picks out emoji sequences as byte ranges of UTF-8 text, and that pango, through
 * the built-in font map, sets those ranges in the colour emoji family and the rest in the mapped
 * family. It also checks that the renderer draws an emoji in colour. The `EmojiAtTextSize` fixture
 * swaps in the bundled font for each of its tests and restores the system fonts afterwards. Under
 * it, line heights, emoji widths and drawn pixel extents are checked against bounds scaled from
 * the font size.
 */
#include "BundledFont.h"
#include "ImageComparison.h"
#include "RenderTreeQueries.h"
#include "RenderedPixels.h"

#include "platform/viewkit/EmojiRanges.h"
#include "platform/viewkit/FontMap.h"
#include "platform/viewkit/Layout.h"
#include "platform/viewkit/PangoText.h"
#include "platform/viewkit/PangoTextMeasurer.h"
#include "platform/viewkit/Renderer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <pango/pango.h>

#include <algorithm>
#include <climits>

namespace platform::view {
namespace {

TEST(EmojiRanges, FindsEmojiSequencesAndLeavesTextStyleAlone) {
    struct Case {
        const char* name;
        const char* text;
        // Each expected pair is a begin and an end byte offset into `text`. After "2g ", which is
        // 3 bytes, a code point above U+FFFF takes 4 UTF-8 bytes, so its range is {3, 7}.
        std::vector<ByteRange> ranges;
    };
    // Worked lengths: the keycap case is 1 + 3 + 3 bytes, giving {0, 7}. The joined family is
    // three 4-byte code points and two 3-byte joiners, giving {0, 18}. A joiner followed by a
    // letter leaves only the first 4-byte emoji in the range. Invalid bytes are skipped without
    // ending the scan, so an emoji after one stray byte starts at offset 1.
    const Case cases[] = {
        {"plain text", "2g Net carbs", {}},
        {"after text", "2g \U0001F951", {{3, 7}}},
        {"neighbours make one range", "\U0001F951\U0001F373 x", {{0, 8}}},
        {"emoji by default", "\u2615", {{0, 3}}},
        {"text style asked for", "\u2615\uFE0E", {}},
        {"text by default", "\u2764 #1", {}},
        {"emoji style asked for", "\u2764\uFE0F!", {{0, 6}}},
        {"keycap", "1\uFE0F\u20E3", {{0, 7}}},
        {"skin tone", "\U0001F44D\U0001F3FD", {{0, 8}}},
        {"joined family", "\U0001F468\u200D\U0001F469\u200D\U0001F467", {{0, 18}}},
        {"joiner before text", "\U0001F468\u200Da", {{0, 4}}},
        {"flag", "\U0001F1E9\U0001F1EA", {{0, 8}}},
        {"invalid bytes", "\xF0\x9F" "a\xFF", {}},
        {"emoji after invalid bytes", "\xFF\U0001F951", {{1, 5}}},
    };
    for (const auto& c : cases) {
        // Names the failing case in the gtest output, since every case shares one EXPECT.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(emojiRanges(c.text), c.ranges);
    }
}

// The family pango set each run of `text` in, through the built-in map.
std::vector<std::pair<std::string, std::string>> familiesOfRuns(const std::string& text) {
    // The context and layout are created here and released at the end of the function, the layout
    // before the context it was made from.
    PangoContext* context = createPangoContext();
    PangoLayout* layout = createPangoLayout(context, FontMap::builtIn(),
                                            {{text, Font::custom("SFUIDisplay-Regular", 17)}}, std::nullopt,
                                            TextAlignment::leading);
    std::vector<std::pair<std::string, std::string>> runs;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    // Walks every run of every line. Inside a do-while, `continue` jumps to the loop condition, so
    // the iterator still advances past a null run.
    do {
        // Pango returns null at the end of each line, so those positions are skipped.
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run)
            continue;
        // Returns a new description owned by the caller, freed two lines below once its family
        // name has been copied into the string.
        PangoFontDescription* description = pango_font_describe(run->item->analysis.font);
        // Pango gives the item's offset and length in bytes of the layout's text, which lines up
        // with std::string indexing of `text`.
        runs.emplace_back(text.substr(run->item->offset, run->item->length),
                          pango_font_description_get_family(description));
        pango_font_description_free(description);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    g_object_unref(context);
    return runs;
}

// Each case lists the runs in order with their family, so a split in the wrong place fails as well
// as a wrong font. Digits can have an emoji form but are expected to stay in the text font here.
TEST(EmojiFont, EmojiAreSetInTheColourFontAndTheRestInTheMappedOne) {
    using Runs = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* name;
        std::string text;
        Runs runs;
    };
    const Case cases[] = {
        {"emoji after text", "2g \U0001F951", {{"2g ", "DejaVu Sans"}, {"\U0001F951", "Noto Color Emoji"}}},
        {"emoji style of a text-style symbol", "\u2764\uFE0F x",
         {{"\u2764\uFE0F", "Noto Color Emoji"}, {" x", "DejaVu Sans"}}},
        {"digits stay text", "12", {{"12", "DejaVu Sans"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the colour emoji font installed, pango falls back to another family and every
        // emoji case fails, so the message points to the install script.
        EXPECT_EQ(familiesOfRuns(c.text), c.runs) << "is fonts-noto-color-emoji installed (scripts/install-deps)?";
    }
}

TEST(EmojiFont, RendererDrawsEmojiInColour) {
    // A 30-point emoji in a 60 × 60 box gives enough pixels for the colour count below.
    auto tree = layout(Text("\U0001F951").font(Font::custom("SFUIDisplay-Regular", 30)), {60, 60}, Environment());
    vimo::test::TempDir dir;
    std::string error;
    ASSERT_TRUE(Renderer().writePNG(tree, dir.path() / "emoji.png", error)) << error;
    vimo::test::RenderedPixels pixels(dir.path() / "emoji.png");
    ASSERT_FALSE(pixels.empty());
    // An empty box or a monochrome glyph has only greys on the white widget.
    int coloured = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            auto p = pixels.at(x, y);
            // A pixel counts as coloured when its brightest and dullest channels differ by more
            // than 60. The bool adds 0 or 1.
            coloured += std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue}) > 60;
        }
    // Requiring more than 100 coloured pixels rules out a few tinted antialiasing pixels passing
    // for a drawn emoji.
    EXPECT_GT(coloured, 100);
}

// The colour emoji font ships one size, 109 pixels; texts set their emoji at
// their own size, measured and drawn alike.
class EmojiAtTextSize : public ::testing::Test {
protected:
    // Switches to the bundled font before each test, so metrics do not depend on the machine's
    // fonts.
    void SetUp() override { vimo::test::useBundledFont(); }
    // gtest runs TearDown even after a failed ASSERT, so later tests always get the system fonts
    // back.
    void TearDown() override { vimo::test::useSystemFonts(); }
};

// For each size, every line that has emoji must be at least as high as the plain line and at most
// 1.3 times its height. At size 12, a 14-point plain line allows an emoji line of up to 18.2.
TEST_F(EmojiAtTextSize, ALineWithEmojiMeasuresAboutAsHighAsOneWithout) {
    // The measurer shares its own copy of the built-in map.
    PangoTextMeasurer measurer(std::make_shared<FontMap>(FontMap::builtIn()));
    struct Case {
        const char* withEmoji;
        const char* without;
    };
    const Case cases[] = {
        {"\U0001F951 Avocado toast", "Avocado toast"},
        {"\U0001F951 \U0001F95A \U0001F953 \U0001F9C0", "Avocado"},
        {"Add foods here.\n\n\U0001F969 \U0001F357 \U0001F356 \U0001F953", "Add foods here.\n\nAvocado"},
    };
    for (double size : {12.0, 16.0}) {
        Font font = Font::custom("SFUIDisplay-Regular", size);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.withEmoji + std::string(" at ") + std::to_string(size));
            auto emoji = measurer.measure({{c.withEmoji, font}}, std::nullopt);
            auto plain = measurer.measure({{c.without, font}}, std::nullopt);
            // No width limit is given, so lines only break at "\n". The third pair of texts has
            // three lines each, the middle one empty.
            ASSERT_EQ(emoji.size(), plain.size());
            for (std::size_t i = 0; i < emoji.size(); ++i) {
                EXPECT_LE(emoji[i].height, 1.3 * plain[i].height) << "line " << i;
                EXPECT_GE(emoji[i].height, plain[i].height) << "line " << i;
            }
        }
        // An emoji is about as wide as a letter is high.
        EXPECT_LE(measurer.measure({{"\U0001F951", font}}, std::nullopt).front().width, 1.5 * size);
    }
}

// Renders two texts at 16 and 12 points with emoji and compares the result to the "emoji-light"
// reference. It then checks, pixel by pixel, that every coloured pixel falls inside one of the two
// text frames and that each text's coloured rows span at most 1.3 times its font size.
TEST_F(EmojiAtTextSize, DrawnInsideTheirTextsFramesLikeTheReferenceImage) {
    const double sizes[] = {16, 12};
    View view = VStack(HorizontalAlignment::leading, 6,
                       {Text("\U0001F951 Avocado toast").font(Font::custom("SFUIDisplay-Regular", sizes[0])),
                        Text("Add foods here.\n\n\U0001F951 \U0001F95A \U0001F953 \U0001F9C0")
                            .font(Font::custom("SFUIDisplay-Regular", sizes[1]))
                            .multilineTextAlignment(TextAlignment::center)});
    auto tree = layout(view, {160, 90}, Environment());
    vimo::test::TempDir dir;
    std::string error;
    RenderOptions options;
    // The renderer reads images through this bundle of test resources.
    options.bundle = Bundle::bundleWithPath(vimo::test::testResources() / "viewkit");
    ASSERT_TRUE(Renderer(options).writePNG(tree, dir.path() / "emoji-light.png", error)) << error;
    EXPECT_TRUE(vimo::test::matchesReference(dir.path() / "emoji-light.png", "emoji-light"));

    // The emoji's colour lies within the frames of their texts, an emoji no
    // higher than its line.
    vimo::test::RenderedPixels pixels(dir.path() / "emoji-light.png");
    ASSERT_FALSE(pixels.empty());
    // findNodes returns nodes in drawing order, which follows the VStack order, so texts[i] pairs
    // with sizes[i].
    auto texts = vimo::test::findNodes(tree.root, [](const RenderNode& n) { return n.kind == RenderNodeKind::text; });
    ASSERT_EQ(texts.size(), 2u);
    // Pixels are `scale` times points, so pixel coordinates are divided by it to compare with
    // frames.
    const double scale = options.scale;
    int outside = 0;
    // The sentinels stay in place when no coloured pixel lands in a text, so the check bottom >=
    // top below catches a missing emoji.
    int top[2] = {INT_MAX, INT_MAX}, bottom[2] = {-1, -1};
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            auto p = pixels.at(x, y);
            if (std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue}) <= 60) continue;
            // Uses the pixel's centre, so a pixel on a frame's edge is judged by where most of it
            // lies.
            Point point{(x + 0.5) / scale, (y + 0.5) / scale};
            auto in = std::find_if(texts.begin(), texts.end(), [&](const RenderNode* n) { return n->frame.contains(point); });
            if (in == texts.end()) {
                ++outside;
                continue;
            }
            std::size_t i = std::size_t(in - texts.begin());
            top[i] = std::min(top[i], y);
            bottom[i] = std::max(bottom[i], y);
        }
    EXPECT_EQ(outside, 0);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(sizes[i]);
        ASSERT_GE(bottom[i], top[i]) << "no emoji drawn";
        // The span counts both end rows. Size 16 allows at most 20.8 points, which is 20.8 × scale
        // rows.
        EXPECT_LE((bottom[i] - top[i] + 1) / scale, 1.3 * sizes[i]);
    }
}

// A size of zero or near zero must still lay out to a frame at most 2 high and render without
// error.
TEST_F(EmojiAtTextSize, ATextTooSmallToSeeStillMeasuresAndDraws) {
    for (double size : {0.0, 0.001, 0.5}) {
        SCOPED_TRACE(size);
        auto tree = layout(Text("a \U0001F951 b").font(Font::custom("SFUIDisplay-Regular", size)), {40, 20},
                           Environment());
        auto texts = vimo::test::findNodes(tree.root, [](const RenderNode& n) { return n.kind == RenderNodeKind::text; });
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_LE(texts[0]->frame.height(), 2);
        vimo::test::TempDir dir;
        std::string error;
        EXPECT_TRUE(Renderer().writePNG(tree, dir.path() / "small.png", error)) << error;
    }
}

}  // namespace
}  // namespace platform::view

#include "RenderedPixels.h"

#include "platform/viewkit/EmojiRanges.h"
#include "platform/viewkit/FontMap.h"
#include "platform/viewkit/Layout.h"
#include "platform/viewkit/PangoText.h"
#include "platform/viewkit/Renderer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <pango/pango.h>

#include <algorithm>

namespace platform::view {
namespace {

TEST(EmojiRanges, FindsEmojiSequencesAndLeavesTextStyleAlone) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<ByteRange> ranges;
    };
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
        SCOPED_TRACE(c.name);
        EXPECT_EQ(emojiRanges(c.text), c.ranges);
    }
}

// The family pango set each run of `text` in, through the built-in map.
std::vector<std::pair<std::string, std::string>> familiesOfRuns(const std::string& text) {
    PangoContext* context = createPangoContext();
    PangoLayout* layout = createPangoLayout(context, FontMap::builtIn(),
                                            {{text, Font::custom("SFUIDisplay-Regular", 17)}}, std::nullopt,
                                            TextAlignment::leading);
    std::vector<std::pair<std::string, std::string>> runs;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run)
            continue;
        PangoFontDescription* description = pango_font_describe(run->item->analysis.font);
        runs.emplace_back(text.substr(run->item->offset, run->item->length),
                          pango_font_description_get_family(description));
        pango_font_description_free(description);
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    g_object_unref(context);
    return runs;
}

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
        EXPECT_EQ(familiesOfRuns(c.text), c.runs) << "is fonts-noto-color-emoji installed (scripts/install-deps)?";
    }
}

TEST(EmojiFont, RendererDrawsEmojiInColour) {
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
            coloured += std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue}) > 60;
        }
    EXPECT_GT(coloured, 100);
}

}  // namespace
}  // namespace platform::view

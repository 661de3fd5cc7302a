#include "FakeTextMeasurer.h"
#include "RenderTreeQueries.h"

#include "tests/support/TempDir.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Locale.h"
#include "platform/viewkit/Layout.h"

#include <gtest/gtest.h>

namespace platform::view {
namespace {

using vimo::test::fakeServices;
using vimo::test::findText;
using vimo::test::framesOfKind;

const Font kSmall = Font::custom("F", 10);  // 5 per character, lines 12 high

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
    const Case cases[] = {
        {"one line when it fits", Text("aaaa bbbb").font(kSmall), {100, 100}, {45, 12}, std::nullopt},
        {"wraps at the offered width", Text("aaaa bbbb").font(kSmall), {30, 100}, {20, 24}, std::nullopt},
        {"a word wider than the offer is cut to it", Text("aaaaaaaa").font(kSmall), {30, 100}, {30, 12}, std::nullopt},
        {"line limit", Text("aaaa bbbb cccc").font(kSmall).lineLimit(2), {30, 100}, {20, 24}, 2},
        {"lines beyond the offered height are left out", Text("aaaa bbbb cccc").font(kSmall), {30, 30}, {20, 24}, 2},
        {"one line shows even in no height", Text("aaaa bbbb").font(kSmall), {30, 0}, {20, 12}, 1},
        {"hard line break", Text("ab\ncdef").font(kSmall), {100, 100}, {20, 24}, std::nullopt},
        {"empty text takes no space", Text("").font(kSmall), {100, 100}, {0, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tree = layOut(c.view, c.offer);
        auto frames = framesOfKind(tree, RenderNodeKind::text);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].size, c.size);
        EXPECT_EQ(tree.root.children[0].text.lineLimit, c.lineLimit);
    }
}

TEST(TextLayout, RunsKeepTheirOwnStyleAndTakeTheInheritedOne) {
    Font bold = Font::custom("SFProDisplay-Bold", 16);
    Font regular = Font::custom("SFUIDisplay-Regular", 16);
    Color text(0.1, 0.2, 0.3), light(0.5, 0.5, 0.5);
    auto joined = (Text("12 g").font(bold) + Text(" left").foregroundColor(light)).foregroundColor(text);
    auto tree = layOut(VStack({joined, Text("plain")}).font(regular).multilineTextAlignment(TextAlignment::center),
                       {200, 200});

    const RenderNode* node = findText(tree, "12 g left");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->text.runs.size(), 2u);
    EXPECT_EQ(node->text.runs[0], (RenderTextRun{"12 g", std::nullopt, bold, text}));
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

TEST(TextLayout, TimerReadsAsAtTheLayoutDateAndKeepsItsDate) {
    Environment env;
    Date now = Date(700000000);
    env.setDate(now);
    struct Case {
        double offset;
        const char* text;
    };
    const Case cases[] = {{300, "5:00"}, {-3723, "1:02:03"}, {0.5, "0:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Date target = now.addingTimeInterval(c.offset);
        auto tree = layOut(Text("left ").font(kSmall) + Text::timer(target).font(kSmall), {200, 100}, env);
        const RenderNode* node = findText(tree, std::string("left ") + c.text);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text.runs[1].timerDate, target);
        EXPECT_EQ(node->frame.size.width, 5.0 * (5 + std::string(c.text).size()));
        EXPECT_EQ(tree.date, now);
    }
}

TEST(TextLayout, LocalizedTextLooksTheKeyUpAndFillsIt) {
    vimo::test::TempDir bundle;
    vimo::test::writeFile(bundle / "en.lproj/Localizable.strings",
                          "\" %@\" = \" (%@)\";\n\"00:00:00\" = \"--:--:--\";\n");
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
        ASSERT_EQ(c.text.runs().size(), 1u);
        EXPECT_EQ(c.text.runs()[0].text, c.expected);
    }
}

}  // namespace
}  // namespace platform::view

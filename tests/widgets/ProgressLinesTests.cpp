/*
 * Tests the horizontal progress bars. LineView draws a round-capped track and a progress stroke,
 * with one text made of the value or a timer plus a caption. WaterLine wraps such a bar in a link,
 * and FastingLine colours its bar by fasting state. Each view is laid out alone with layoutForTest
 * at a given size, and the shape, text and link nodes of the render tree are checked. The fixture
 * sets English as the preferred language and provides a test bundle for the lookups of fonts and
 * colours by name.
 */
#include "widgets/common/LineView.h"
#include "widgets/common/ProgressLines.h"
#include "widgets/common/WidgetColors.h"

#include "tests/support/TestBundle.h"
#include "tests/widgets/ViewTestSupport.h"

#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using platform::Color;
using platform::PathElement;
using platform::view::Font;
using platform::view::RenderNode;
using platform::view::RenderNodeKind;
using platform::view::TextAlignment;

// The two colours are distinct so that the track and progress strokes can be told apart.
const Color kProgress(0.1, 0.5, 0.9);
const Color kTrack(0.8, 0.9, 1);

class ProgressLines : public ::testing::Test {
protected:
    platform::ScopedPreferredLanguages languages_{{"en"}};
    TestBundle bundle_;
};

// A bar's stroked path as its two ends.
std::pair<platform::Point, platform::Point> ends(const RenderNode& shape) {
    const auto& elements = shape.shape.path.elements();
    return {elements.front().point, elements.back().point};
}

TEST_F(ProgressLines, BarRunsBetweenTheRoundEndsInsideTheWidth) {
    struct Case {
        double pct;
        std::optional<double> progressEnd;  // absolute x
    };
    // In a 300-wide frame with a 16-point line, the track is inset by half the line width so its
    // round caps stay inside: it runs from x = 8 to 292, a length of 284. Progress ends at 8 + pct
    // × 284, so 0.5 gives 150 and 0.001 gives 8.284. Zero or negative progress draws no stroke.
    const Case cases[] = {{0.5, 8 + 142}, {1, 292}, {0.001, 8 + 0.284}, {0, std::nullopt}, {-0.2, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pct);
        LineView line{.pct = c.pct, .highlightedValueText = "1.2 l", .describeText = "left", .lineWidth = 16,
                      .progressColor = kProgress, .backgroundColor = kTrack};
        platform::view::RenderTree tree = layoutForTest(line, {300, 16});
        std::vector<const RenderNode*> shapes = nodesOfKind(tree.root, RenderNodeKind::shape);
        // Only the track is drawn when there is no progress, so there are two shapes with progress
        // and one without.
        ASSERT_EQ(shapes.size(), c.progressEnd ? 2u : 1u);
        EXPECT_EQ(shapes[0]->frame, (platform::Rect{{8, 0}, {284, 16}}));
        EXPECT_EQ(shapes[0]->shape.stroke, kTrack);
        EXPECT_EQ(shapes[0]->shape.strokeStyle.lineCap, platform::LineCap::round);
        EXPECT_DOUBLE_EQ(shapes[0]->shape.strokeStyle.lineWidth, 16);
        // The track runs along the vertical middle, y = 8 in a frame 16 high.
        EXPECT_EQ(ends(*shapes[0]), std::pair(platform::Point{8, 8}, platform::Point{292, 8}));
        if (c.progressEnd) {
            EXPECT_EQ(shapes[1]->shape.stroke, kProgress);
            EXPECT_EQ(shapes[1]->shape.strokeStyle.lineCap, platform::LineCap::round);
            EXPECT_EQ(ends(*shapes[1]).first, (platform::Point{8, 8}));
            EXPECT_NEAR(ends(*shapes[1]).second.x, *c.progressEnd, 1e-9);
        }
    }
}

TEST_F(ProgressLines, TextIsTheValueOrATimerThenTheCaption) {
    const platform::Date end = platform::Date::now().addingTimeInterval(600);
    for (bool hasTimer : {false, true}) {
        SCOPED_TRACE(hasTimer);
        LineView line{.pct = 0.3, .highlightedValueText = "1.2 l", .describeText = "left", .lineWidth = 20,
                      .progressColor = kProgress, .backgroundColor = kTrack};
        // With a timer date, the value run shows the countdown instead of the value text.
        if (hasTimer) line.valueTimerDate = end;
        platform::view::RenderTree tree = layoutForTest(line, {300, 20});
        std::vector<const RenderNode*> nodes = nodesOfKind(tree.root, RenderNodeKind::text);
        ASSERT_EQ(nodes.size(), 1u);
        const auto& runs = nodes[0]->text.runs;
        ASSERT_EQ(runs.size(), 2u);
        // The first run carries the timer date exactly when one was set.
        EXPECT_EQ(runs[0].timerDate, line.valueTimerDate);
        if (!hasTimer) {
            EXPECT_EQ(runs[0].text, "1.2 l");
        }
        EXPECT_EQ(runs[0].font, Font::custom("SFProDisplay-Bold", 14));
        // The caption run starts with a space so it reads after the value.
        EXPECT_EQ(runs[1].text, " left");
        EXPECT_EQ(runs[1].font, Font::custom("SFUIDisplay-Regular", 14));
        EXPECT_EQ(runs[0].color, widgetColor("Text"));
        EXPECT_EQ(runs[1].color, widgetColor("Text"));
        // Timer text is centred and plain text is leading-aligned, yet in both cases the text
        // frame is centred on the 300 × 20 bar at (150, 10).
        EXPECT_EQ(nodes[0]->text.alignment, hasTimer ? TextAlignment::center : TextAlignment::leading);
        EXPECT_DOUBLE_EQ(nodes[0]->frame.center().x, 150);
        EXPECT_DOUBLE_EQ(nodes[0]->frame.center().y, 10);
    }
}

TEST_F(ProgressLines, WaterLineIsALinkAroundTheBar) {
    platform::Url url = *platform::Url::fromString("vimo://widget/water");
    WaterLine line{.pct = 0.5, .valueText = "250 ml", .describeText = "left", .lineWidth = 20,
                   .waterEmptyColor = kTrack, .waterProgressColor = kProgress, .waterUrl = url};
    platform::view::RenderTree tree = layoutForTest(line, {300, 20});
    std::vector<const RenderNode*> links = nodesOfKind(tree.root, RenderNodeKind::link);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]->url, url);
    // Shapes and text are searched inside the link, so the whole bar and its caption sit under the
    // one link.
    std::vector<const RenderNode*> shapes = nodesOfKind(*links[0], RenderNodeKind::shape);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->shape.stroke, kTrack);
    EXPECT_EQ(shapes[1]->shape.stroke, kProgress);
    // Value and caption join into one line with a single space between them.
    EXPECT_EQ(joinedText(*nodesOfKind(*links[0], RenderNodeKind::text).at(0)), "250 ml left");
}

TEST_F(ProgressLines, FastingLineColoursFollowTheState) {
    platform::Url url = *platform::Url::fromString("vimo://widget/fasting/open");
    const Color fastingColor(0.6, 0.2, 0.8);
    const Color main = widgetColor("Main");
    ASSERT_NE(main, Color::clear());
    struct Case {
        const char* name;
        FastingCircleState state;
        std::optional<Color> progress;
        std::optional<Color> track;
    };
    // For fasting, progress uses the colour passed in, while the track is the Fasting widget
    // colour at 20% opacity. Feeding uses the main colour for both, with the track at 20%. State
    // none still draws the link but nothing inside it.
    const Case cases[] = {
        {"fasting", FastingCircleState::fasting, fastingColor,
         platform::view::opacity(widgetColor("Fasting"), 0.2)},
        {"feeding", FastingCircleState::feeding, main, platform::view::opacity(main, 0.2)},
        {"none: nothing visible", FastingCircleState::none, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FastingLine line(0.5, c.state, platform::Date::now(), "remaining", url, fastingColor, 16);
        platform::view::RenderTree tree = layoutForTest(line, {300, 16});
        std::vector<const RenderNode*> links = nodesOfKind(tree.root, RenderNodeKind::link);
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0]->url, url);
        std::vector<const RenderNode*> shapes = nodesOfKind(*links[0], RenderNodeKind::shape);
        // With state none the link holds neither a bar nor text, so the case stops here.
        if (!c.progress) {
            EXPECT_TRUE(shapes.empty());
            EXPECT_TRUE(nodesOfKind(*links[0], RenderNodeKind::text).empty());
            continue;
        }
        ASSERT_EQ(shapes.size(), 2u);
        EXPECT_EQ(shapes[0]->shape.stroke, c.track);
        EXPECT_EQ(shapes[1]->shape.stroke, c.progress);
        // No value text: the timer, then the caption.
        EXPECT_TRUE(nodesOfKind(*links[0], RenderNodeKind::text).at(0)->text.runs[0].timerDate);
    }
}

}  // namespace
}  // namespace vimo::test

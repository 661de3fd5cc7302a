/*
 * Lays out the views drawn inside a widget circle, with English as the preferred language, and
 * checks the text nodes they produce: order, text, fonts, colours, alignment and vertical
 * placement. The big nutrient, big fasting, medium and small centre views are each tested alone.
 * VimoCircle is checked to pick the centre view that matches its CircleSize case, while still
 * drawing the ring beneath it.
 */
#include "widgets/common/BigFastingView.h"
#include "widgets/common/NutrientCenterViews.h"
#include "widgets/common/VimoCircle.h"
#include "widgets/common/WidgetColors.h"

#include "tests/support/TestBundle.h"
#include "tests/widgets/ViewTestSupport.h"

#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using platform::view::Font;
using platform::view::RenderNode;
using platform::view::RenderNodeKind;
using platform::view::TextAlignment;

class CircleCenterViews : public ::testing::Test {
protected:
    // Keeps the tree in tree_ so that a test can afterwards query other node kinds of the same
    // layout.
    std::vector<const RenderNode*> texts(const platform::view::View& view, platform::Size size) {
        tree_ = layoutForTest(view, size);
        return nodesOfKind(tree_.root, RenderNodeKind::text);
    }

    platform::ScopedPreferredLanguages languages_{{"en"}};
    TestBundle bundle_;
    platform::view::RenderTree tree_;
};

TEST_F(CircleCenterViews, BigNutrientScalesWithTheCircleHeight) {
    BigNutrientView view{.title = "Carbs",
                         .consumedValueText = "12 g",
                         .leftValueText = "30 g",
                         .percents = 25,
                         .eatenDescriptionText = "eaten",
                         .leftDescriptionText = "left",
                         .percentDesciptionText = "% of calories"};
    std::vector<const RenderNode*> nodes = texts(view, {150, 150});
    ASSERT_EQ(nodes.size(), 4u);
    const RenderNode& title = *nodes[0];
    EXPECT_EQ(joinedText(title), "Carbs");
    EXPECT_EQ(title.text.runs[0].font, Font::custom("SFUIDisplay-Regular", 24));
    EXPECT_EQ(title.text.runs[0].color, widgetColor("LightText"));
    // In a 150-point circle the title's top is at 30. Below it come a 3-point gap and then the
    // 15-point rows, each directly after the last.
    EXPECT_DOUBLE_EQ(title.frame.minY(), 30);

    const RenderNode& eaten = *nodes[1];
    // The value and its description are separate runs: a bold value in Text colour and a regular
    // description in LightText, with the space carried by the description.
    ASSERT_EQ(eaten.text.runs.size(), 2u);
    EXPECT_EQ(eaten.text.runs[0].text, "12 g");
    EXPECT_EQ(eaten.text.runs[0].font, Font::custom("SFProDisplay-Bold", 15));
    EXPECT_EQ(eaten.text.runs[0].color, widgetColor("Text"));
    EXPECT_EQ(eaten.text.runs[1].text, " eaten");
    EXPECT_EQ(eaten.text.runs[1].font, Font::custom("SFUIDisplay-Regular", 15));
    EXPECT_EQ(eaten.text.runs[1].color, widgetColor("LightText"));
    EXPECT_EQ(eaten.text.alignment, TextAlignment::center);
    EXPECT_DOUBLE_EQ(eaten.frame.minY(), 30 + 24 + 3);

    EXPECT_EQ(joinedText(*nodes[2]), "30 g left");
    EXPECT_DOUBLE_EQ(nodes[2]->frame.minY(), 30 + 24 + 3 + 15);
    EXPECT_EQ(joinedText(*nodes[3]), "25% of calories");
    EXPECT_EQ(nodes[3]->text.runs[0].font, Font::custom("SFUIDisplay-Regular", 15));
    // The percent row alone is leading-aligned.
    EXPECT_EQ(nodes[3]->text.alignment, TextAlignment::leading);

    // An empty percent description drops that row entirely, leaving three texts.
    view.percentDesciptionText = "";
    EXPECT_EQ(texts(view, {150, 150}).size(), 3u);
}

TEST_F(CircleCenterViews, BigFastingRowsFollowTheState) {
    // Any future date will do, since the test compares the timer run's date rather than its
    // rendered text.
    const platform::Date end = platform::Date::now().addingTimeInterval(3600);
    struct Case {
        const char* name;
        FastingCircleState state;
        std::optional<platform::Date> timerDate;
        std::vector<std::string> rows;  // under the title
    };
    // In the none state the goal row is hidden. fasting shows a live timer counting to timerDate,
    // while none and feeding show a fixed 00:00:00.
    const Case cases[] = {
        {"none hides the goal", FastingCircleState::none, std::nullopt, {"00:00:00", "remaining"}},
        {"fasting", FastingCircleState::fasting, end, {"16 hours", "<timer>", "remaining"}},
        {"feeding", FastingCircleState::feeding, std::nullopt, {"16 hours", "00:00:00", "remaining"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BigFastingView view{.title = "Fasting",
                            .descriptionValueText = "16 hours",
                            .remainingText = "remaining",
                            .timerDate = c.timerDate,
                            .fastingState = c.state};
        std::vector<const RenderNode*> nodes = texts(view, {100, 100});
        ASSERT_EQ(nodes.size(), c.rows.size() + 1);
        EXPECT_EQ(joinedText(*nodes[0]), "Fasting");
        for (size_t i = 0; i < c.rows.size(); ++i) {
            SCOPED_TRACE(i);
            const RenderNode& row = *nodes[i + 1];
            EXPECT_EQ(row.text.alignment, TextAlignment::center);
            // Timer rows, live or fixed, are bold in Text colour; the other rows are regular in
            // LightText, all at 10 points.
            bool isTimer = c.rows[i] == "<timer>" || c.rows[i] == "00:00:00";
            if (c.rows[i] == "<timer>") {
                EXPECT_EQ(row.text.runs[0].timerDate, c.timerDate);
            } else {
                EXPECT_EQ(joinedText(row), c.rows[i]);
            }
            EXPECT_EQ(row.text.runs[0].font, Font::custom(isTimer ? "SFProDisplay-Bold" : "SFUIDisplay-Regular", 10));
            EXPECT_EQ(row.text.runs[0].color, widgetColor(isTimer ? "Text" : "LightText"));
        }
    }
}

TEST_F(CircleCenterViews, MediumTextsSitInTheMiddleInBoxesOfANinth) {
    std::vector<const RenderNode*> nodes =
        texts(MediumNutrientView{.titleText = "Carbs", .valueText = "120g", .subValueText = "left"}, {90, 90});
    ASSERT_EQ(nodes.size(), 3u);
    // Boxes of 10, 16 and 10 points share the height with two equal spaces of 27.
    EXPECT_DOUBLE_EQ(nodes[0]->frame.center().y, 27 + 5);
    EXPECT_DOUBLE_EQ(nodes[1]->frame.minY(), 37);
    EXPECT_DOUBLE_EQ(nodes[1]->frame.maxY(), 53);
    EXPECT_DOUBLE_EQ(nodes[2]->frame.center().y, 53 + 5);
    EXPECT_EQ(nodes[0]->text.runs[0].font, Font::custom("SFUIDisplay-Regular", 11));
    EXPECT_EQ(nodes[1]->text.runs[0].font, Font::custom("SFProDisplay-Bold", 16));
    // Horizontally, the value is centred in the 90-point width.
    EXPECT_DOUBLE_EQ(nodes[1]->frame.center().x, 45);
}

TEST_F(CircleCenterViews, SmallTitleInTheMiddleSubtitleNearTheBottom) {
    // 69 points with the bottom padding leave the reader 67.
    std::vector<const RenderNode*> nodes =
        texts(SmallNutrientView{.titleText = "120", .subtitleText = "left"}, {80, 69});
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->text.runs[0].font, Font::custom("SFUIDisplay-Heavy", 16));
    // The title is centred in the 67 usable points, at 33.5.
    EXPECT_DOUBLE_EQ(nodes[0]->frame.center().y, 33.5);
    EXPECT_EQ(nodes[1]->text.runs[0].font, Font::custom("SFUIDisplay-Regular", 10));
    // The subtitle's inset is a thirteenth of the usable height, about 5.154. Its box bottom is
    // the midpoint of 67 and 67 minus the inset, about 64.42, so the frame ends one inset above
    // that, near 59.27.
    const double inset = 67.0 / 13;
    const double boxBottom = (67 + (67 - inset)) / 2;  // the box is centred over the title's
    EXPECT_NEAR(nodes[1]->frame.maxY(), boxBottom - inset, 1e-9);
}

TEST_F(CircleCenterViews, CircleShowsTheCentreViewOfItsSize) {
    struct Case {
        const char* name;
        CircleSize size;
        std::vector<std::string> texts;
    };
    // The big case passes an empty percent description, so only three texts appear. bigFasting in
    // the none state hides the goal and shows a fixed 00:00:00.
    const Case cases[] = {
        {"small", {CircleSize::small{"120", "left"}}, {"120", "left"}},
        {"medium", {CircleSize::medium{"Carbs", "120g", "left"}}, {"Carbs", "120g", "left"}},
        {"big", {CircleSize::big{"Carbs", "12 g", "30 g", "eaten", "left", 25, ""}}, {"Carbs", "12 g eaten", "30 g left"}},
        {"bigFasting", {CircleSize::bigFasting{"Fasting", FastingCircleState::none, "16 hours", "since last fast", {}}},
         {"Fasting", "00:00:00", "since last fast"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The segments are the same in every case, so only the centre view changes.
        VimoCircle circle{.circle = Circle{.segments = {{0, 0, 0.4}}}, .size = c.size};
        std::vector<const RenderNode*> nodes = texts(circle, {120, 120});
        std::vector<std::string> shown;
        for (const RenderNode* node : nodes) shown.push_back(joinedText(*node));
        EXPECT_EQ(shown, c.texts);
        // The ring underneath: track, background, one segment, overload.
        EXPECT_EQ(nodesOfKind(tree_.root, RenderNodeKind::shape).size(), 4u);
    }
}

}  // namespace
}  // namespace vimo::test

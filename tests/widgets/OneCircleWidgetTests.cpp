/*
 * Tests the single-circle widget end to end. The option identifier in the intent picks which
 * circle is drawn, the provider builds the timeline, and the entry view is laid out in the small
 * family into a render tree. The tests then search that tree for tracks, texts, images and links.
 * The fixture's draw wraps an entry in a view with 15 points of padding and lays it out through
 * the widget's configuration. Nutrient cases use fixture records at a fraction of the goal, and
 * fasting cases use withFast.
 */
#include "widgets/common/WidgetColors.h"
#include "widgets/onecircle/OneCircleState.h"
#include "widgets/onecircle/OneCircleWidget.h"
#include "widgets/onecircle/OneCircleWidgetEntryView.h"
#include "widgets/onecircle/Provider.h"

#include "intents/OneCircleWidgetType.h"

#include "tests/widgets/CircleWidgetsFixture.h"
#include "tests/widgets/ViewTestSupport.h"

#include "platform/foundation/ProcessInfo.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using platform::Color;
using platform::Date;
using platform::TimelineReloadPolicy;
using platform::WidgetFamily;
using platform::view::RenderNode;
using platform::view::RenderNodeKind;
using platform::view::RenderTree;

// A configuration with the option of that identifier; none: no option chosen.
std::shared_ptr<OneCircleWidgetIntent> option(std::optional<std::string> identifier) {
    auto intent = OneCircleWidgetIntent::init();
    // setType is called only when an identifier is given, so no option leaves the intent without a
    // type; the tables show this falls back to the carbs circle.
    if (identifier) intent->setType(OneCircleWidgetType::initWithIdentifier(identifier, *identifier));
    return intent;
}

class OneCircleWidgetTest : public CircleWidgetTest {
protected:
    RenderTree draw(const OneCircleEntry& entry) {
        // The padding of 15 is what places the circle at (15, 15) in the layout checks below.
        OneCircleWidgetEntryView view{.entry = entry, .padding = 15};
        return layoutEntry(makeOneCircleWidget(), {entry.date, [view] { return platform::view::View(view); }},
                           WidgetFamily::systemSmall);
    }
    RenderTree draw(const std::optional<FourCirclesWidgetData>& data, const char* identifier) {
        // Entries are dated now, the same instant withFast refreshes its record for, so the
        // fasting texts and progress agree with the data.
        return draw({Date::now(), data, option(identifier)});
    }
};

// A fast (or the feeding window after one) from 06:00 to 22:00 today, as of now.
FourCirclesWidgetData withFast(bool isEnded, bool isFeeding, bool widgetOn = true) {
    FourCirclesWidgetData data = recordAt(0.5);
    data.settings.isFastingWidgetOn = widgetOn;
    // The fixed 16-hour goal is what produces the hours count(16) rows in the fasting cases.
    data.fastingData = FastingData{.startDate = localDate("2026-03-05 06:00"),
                                   .endDate = localDate("2026-03-05 22:00"),
                                   .isEnded = isEnded,
                                   .isFeeding = isFeeding,
                                   .goal = 16};
    // The record is refreshed for now, so its fasting fields match the instant the entry is drawn
    // at.
    return data.updatedForDate(Date::now());
}

TEST(OneCircleState, RawValuesAreTheOptionIdentifiersExactly) {
    using enum OneCircleState;
    // Every state must survive rawValue followed by makeOneCircleState, so a stored identifier
    // maps back to the same circle.
    for (OneCircleState state : {calories, carbs, protein, fat, water, fasting}) {
        SCOPED_TRACE(rawValue(state));
        EXPECT_EQ(makeOneCircleState(rawValue(state)), state);
    }
    EXPECT_EQ(rawValue(fasting), "fasting");
    EXPECT_EQ(rawValue(calories), "calories");
    // Parsing is exact: a different case, an empty string, a trailing space or an unknown word
    // gives no state.
    for (const char* unknown : {"Fasting", "", "water ", "nutrients"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(makeOneCircleState(unknown));
    }
}

TEST_F(OneCircleWidgetTest, OnlyTheFastingOptionWithAFastGetsMinuteEntries) {
    // The fast runs from 06:00 to 15:00 with a 9-hour goal, neither ended nor feeding.
    const FourCirclesWidgetData fast = [] {
        FourCirclesWidgetData data = recordAt(0.5);
        data.fastingData = FastingData{.startDate = localDate("2026-03-05 06:00"),
                                       .endDate = localDate("2026-03-05 15:00"),
                                       .goal = 9};
        return data;
    }();
    const TimelineReloadPolicy tomorrow = TimelineReloadPolicy::after(localDate("2026-03-06 00:00"));
    struct Case {
        const char* name;
        std::optional<std::string> identifier;
        std::optional<FourCirclesWidgetData> data;
        size_t entries;
        TimelineReloadPolicy policy;
    };
    // Only the fasting option with a fast yields 31 entries: the first at now, the next a minute
    // later, the last at the fast's 15:00 end, with a reload at 10:29. Every other combination
    // gives one entry and a reload at the next midnight.
    const Case cases[] = {
        {"fasting, a fast ending in 5 h", "fasting", fast, 31, TimelineReloadPolicy::after(localDate("2026-03-05 10:29"))},
        {"fasting without data: still tomorrow", "fasting", std::nullopt, 1, tomorrow},
        {"fasting without a fast", "fasting", recordAt(0.5), 1, tomorrow},
        {"another option while a fast runs", "carbs", fast, 1, tomorrow},
        {"not the fasting identifier", "Fasting", fast, 1, tomorrow},
        {"no option", std::nullopt, fast, 1, tomorrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto configuration = option(c.identifier);
        platform::Timeline<OneCircleEntry> timeline = Provider::makeTimeline(c.data, configuration);
        ASSERT_EQ(timeline.entries.size(), c.entries);
        EXPECT_EQ(timeline.policy, c.policy);
        // shared_ptr equality compares addresses, so each entry must carry the very configuration
        // object passed in.
        for (const OneCircleEntry& entry : timeline.entries) EXPECT_EQ(entry.configuration, configuration);
        EXPECT_EQ(timeline.entries[0].date, Date::now());
        if (c.entries == 1) {
            EXPECT_EQ(timeline.entries[0].data, c.data);
        } else {
            // Later entries hold the record refreshed for their own minute, so the countdown
            // advances without new data.
            EXPECT_EQ(timeline.entries[1].data, c.data->updatedForDate(Date::now().addingTimeInterval(60)));
            EXPECT_EQ(timeline.entries.back().date, localDate("2026-03-05 15:00"));
        }
    }
}

TEST_F(OneCircleWidgetTest, TheOptionPicksTheCircle) {
    const platform::Url waterLink = *platform::Url::fromString("vimo://widget/water/open");
    const platform::Url fastingLink = *platform::Url::fromString("vimo://widget/fasting/open");
    struct Case {
        std::optional<std::string> identifier;
        Color track;
        std::string title;
        std::optional<platform::Url> link;
    };
    const Color fastingTrack = platform::view::opacity(widgetColor("Fasting"), 0.2);
    // Nutrient tracks are their colour at 20% opacity, while water uses its own empty-line colour.
    // Only water and fasting set a widget URL. An unknown identifier, or none, falls back to the
    // carbs circle.
    const Case cases[] = {
        {"calories", platform::view::opacity(widgetColor("CaloriesWidget"), 0.2), "calories", std::nullopt},
        {"carbs", platform::view::opacity(widgetColor("CarbsWidget"), 0.2), "carbs", std::nullopt},
        {"protein", platform::view::opacity(widgetColor("ProteinWidget"), 0.2), "protein", std::nullopt},
        {"fat", platform::view::opacity(widgetColor("FatWidget"), 0.2), "fat", std::nullopt},
        {"water", widgetColor("WaterEmptyLine"), "water", waterLink},
        {"fasting", fastingTrack, "fasting.widget.title", fastingLink},
        {"Fasting", platform::view::opacity(widgetColor("CarbsWidget"), 0.2), "carbs", std::nullopt},
        {std::nullopt, platform::view::opacity(widgetColor("CarbsWidget"), 0.2), "carbs", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identifier.value_or("no option"));
        RenderTree tree = draw({Date::now(), withFast(false, false), option(c.identifier)});
        // Exactly one ring track must be drawn for whichever circle the option picks.
        std::vector<const RenderNode*> tracks = ringTracks(tree.root);
        ASSERT_EQ(tracks.size(), 1u);
        EXPECT_EQ(tracks[0]->shape.stroke, c.track);
        // The circle fills the small widget inside its padding.
        EXPECT_EQ(tracks[0]->frame, (platform::Rect{{15, 15}, {140, 140}}));
        // The first drawn text is the circle's title.
        EXPECT_EQ(drawnTexts(tree.root).at(0), c.title);
        EXPECT_EQ(tree.widgetURL, c.link);
        // The URL applies to the whole widget, so no link node may appear in the tree.
        EXPECT_TRUE(nodesOfKind(tree.root, RenderNodeKind::link).empty());
    }
}

TEST_F(OneCircleWidgetTest, NutrientCircleTexts) {
    struct Case {
        const char* name;
        std::optional<FourCirclesWidgetData> data;
        const char* identifier;
        std::vector<std::string> texts;
    };
    // At 1.3 of protein's goal, 52 g are eaten and the 12 g past the goal are labelled over.
    // Calories have no percentage row. Without data there is no title, and each amount is empty,
    // leaving only the space before its label.
    const Case cases[] = {
        {"carbs, a quarter eaten", recordAt(0.25), "carbs",
         {"carbs", "10 g eatenLowercased", "30 g left", "25% ofCalories"}},
        {"calories: no percentage row", recordAt(0.25), "calories",
         {"calories", "500 kcal eatenLowercased", "1500 kcal left"}},
        {"130 % eaten", recordAt(1.3), "protein", {"protein", "52 g eatenLowercased", "12 g over", "25% ofCalories"}},
        {"no data", std::nullopt, "fat", {" eatenLowercased", " left"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(drawnTexts(draw(c.data, c.identifier).root), c.texts);
    }
}

TEST_F(OneCircleWidgetTest, WaterCircle) {
    struct Case {
        const char* name;
        std::optional<WaterData> water;
        std::vector<std::string> texts;
    };
    // Drunk in the long unit words, left in the short ones.
    const Case cases[] = {
        {"a quarter drunk", WaterData{.left = 1500, .goal = 2000},
         {"water", "500 ml(500) ", "1500 ml.short(1,500) left", "25% ofGoal"}},
        {"half as much again", WaterData{.left = -1000, .goal = 2000},
         {"water", "3000 ml(3,000) ", "1000 ml.short(1,000) over", "150% ofGoal"}},
        {"goal 0", WaterData{.left = 0, .goal = 0}, {"water", "0 ml(0) ", "0 ml.short(0) left", "0% ofGoal"}},
    };
    // Left 1500 of 2000 means 500 drunk, 25% of the goal. Left −1000 means 3000 drunk, 150%, with
    // the 1000 excess shown as over. A goal of 0 reads 0%.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTree tree = draw(waterRecord(WaterUnit::milliliters, c.water), "water");
        EXPECT_EQ(drawnTexts(tree.root), c.texts);
        std::vector<const RenderNode*> images = nodesOfKind(tree.root, RenderNodeKind::image);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0]->image.name, "ios14_widget_plus_small");
        EXPECT_EQ(images[0]->image.tint, widgetColor("Main"));
        // 5 points beyond the circle's bottom-trailing corner at (155, 155).
        EXPECT_DOUBLE_EQ(images[0]->frame.maxX(), 160);
        EXPECT_DOUBLE_EQ(images[0]->frame.maxY(), 160);
    }
    // Without a record the water circle keeps its title and 0% but leaves both amounts blank.
    EXPECT_EQ(drawnTexts(draw(std::nullopt, "water").root), (std::vector<std::string>{"water", " ", " ", "0% ofGoal"}));
}

TEST_F(OneCircleWidgetTest, FastingCircleStates) {
    // The timer points at one second after the fast's 22:00 end.
    const Date timer = localDate("2026-03-05 22:00:01");
    const Color fasting = widgetColor("Fasting"), main = widgetColor("Main");
    struct Case {
        const char* name;
        std::optional<FourCirclesWidgetData> data;
        std::string title;
        const char* icon;
        Color color;
        std::vector<std::string> rows;  // without the timer
        std::optional<Date> timer;
        bool progress;
    };
    // A running fast and a feeding window both show the 16-hour goal, the remaining label and a
    // progress arc; they differ in title, icon and colour. An ended fast counts up since the last
    // one and draws no arc. With the fasting widget off, the hours row goes and the play icon
    // shows, but the arc remains. Without data only 00:00:00 is shown.
    const Case cases[] = {
        {"running fast", withFast(false, false), "fasting.widget.title", "ios14_widget_close", fasting,
         {"hours count(16)", "fasting.widgets14.label.remaining"}, timer, true},
        {"feeding window", withFast(true, true), "fasting.widget.label.feeding", "ios14_widget_play", main,
         {"hours count(16)", "fasting.widgets14.label.remaining"}, timer, true},
        {"ended fast: counts up since", withFast(true, false), "fasting.widget.title", "ios14_widget_play", fasting,
         {"fasting.widgets14.label.sinceLastFast"}, timer, false},
        {"fasting widget off: no state, still the progress", withFast(false, false, false), "fasting.widget.title",
         "ios14_widget_play", fasting, {"fasting.widgets14.label.remaining"}, timer, true},
        {"no data", std::nullopt, "fasting.widget.title", "ios14_widget_play", fasting, {"00:00:00"}, std::nullopt,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTree tree = draw(c.data, "fasting");
        std::vector<std::string> texts;
        std::optional<Date> timerDate;
        for (const RenderNode* node : nodesOfKind(tree.root, RenderNodeKind::text)) {
            // A single-run text carrying a timer date is the timer. It is collected apart so the
            // rows can be compared without it, and empty texts are dropped.
            if (node->text.runs.size() == 1 && node->text.runs[0].timerDate)
                timerDate = node->text.runs[0].timerDate;
            else if (std::string text = joinedText(*node); !text.empty())
                texts.push_back(text);
        }
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.title);
        EXPECT_EQ(std::vector(texts.begin() + 1, texts.end()), c.rows);
        EXPECT_EQ(timerDate, c.timer);

        std::vector<const RenderNode*> tracks = ringTracks(tree.root);
        ASSERT_EQ(tracks.size(), 1u);
        // The track is the state colour at 20% opacity.
        EXPECT_EQ(tracks[0]->shape.stroke, platform::view::opacity(c.color, 0.2));
        bool hasProgress = false;
        for (const RenderNode* shape : nodesOfKind(tree.root, RenderNodeKind::shape))
            hasProgress |= shape->shape.fill == c.color && !shape->shape.path.elements().empty();
        EXPECT_EQ(hasProgress, c.progress);

        std::vector<const RenderNode*> images = nodesOfKind(tree.root, RenderNodeKind::image);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0]->image.name, c.icon);
        EXPECT_EQ(images[0]->image.tint, main);
        // The fasting icon ends 3 points beyond the circle's corner at (155, 155), closer in than
        // the water icon's 5.
        EXPECT_DOUBLE_EQ(images[0]->frame.maxX(), 158);
        EXPECT_DOUBLE_EQ(images[0]->frame.maxY(), 158);
    }
}

TEST_F(OneCircleWidgetTest, PlaceholderIsAnEmptyCarbsCircle) {
    OneCircleEntry placeholder = Provider().placeholder({});
    // The placeholder is dated now, carries no data, and has an intent without a type.
    EXPECT_EQ(placeholder.date, Date::now());
    EXPECT_FALSE(placeholder.data);
    ASSERT_TRUE(placeholder.configuration);
    EXPECT_FALSE(placeholder.configuration->type());
    RenderTree tree = draw(placeholder);
    // Drawing the placeholder gives the carbs track and blank amounts, the same as the no-option
    // case.
    EXPECT_EQ(ringTracks(tree.root).at(0)->shape.stroke, platform::view::opacity(widgetColor("CarbsWidget"), 0.2));
    EXPECT_EQ(drawnTexts(tree.root), (std::vector<std::string>{" eatenLowercased", " left"}));
}

TEST_F(OneCircleWidgetTest, ConfigurationAndBackground) {
    // Content margins and the container background depend on the OS major version, so each pass
    // pins the version to 16 or 17.
    for (int64_t major : {16, 17}) {
        SCOPED_TRACE(major);
        platform::ScopedOSVersion os({major, 0, 0});
        const platform::WidgetConfiguration widget = makeOneCircleWidget();
        EXPECT_EQ(widget.kind(), "OneCircleWidget");
        EXPECT_EQ(widget.intentClassName(), "OneCircleWidgetIntent");
        EXPECT_EQ(widget.configurationDisplayName(), "fasting.widgets14.title.circle");
        EXPECT_EQ(widget.description(), "fasting.widgets14.description.circle");
        EXPECT_EQ(widget.supportedFamilies(), std::vector{WidgetFamily::systemSmall});
        EXPECT_EQ(widget.isContentMarginsDisabled(), major >= 17);
        RenderTree tree = draw(recordAt(0.5), "carbs");
        // From 17 the background is set on the tree as a container background. On 16 it is drawn
        // as a colour node in the view instead.
        EXPECT_EQ(tree.containerBackground.has_value(), major >= 17);
        EXPECT_EQ(nodesOfKind(tree.root, RenderNodeKind::color).size(), major >= 17 ? 0u : 1u);
    }
}

}  // namespace
}  // namespace vimo::test

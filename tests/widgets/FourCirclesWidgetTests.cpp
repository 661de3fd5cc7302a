/*
 * Tests for the four-circles nutrient widget's faces, lines, background and timeline, built on the
 * circle-widget fixture. `draw` lays out an entry view with 15 points of padding for a given
 * family. `readingOrder` recovers the ring order from each track's stroke colour and position.
 * `withFlags` toggles the settings that choose carbs-first ordering and the water and fasting
 * lines. The final tests check the declaration, and what `FourCirclesProvider::makeTimeline`
 * returns for no data, no fast and a running fast.
 */
#include "widgets/common/WidgetColors.h"
#include "widgets/fourcircles/FourCirclesProvider.h"
#include "widgets/fourcircles/FourCirclesWidget.h"
#include "widgets/fourcircles/FourCirclesWidgetEntryView.h"

#include "tests/widgets/CircleWidgetsFixture.h"
#include "tests/widgets/ViewTestSupport.h"

#include "platform/foundation/ProcessInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace vimo::test {
namespace {

using platform::Color;
using platform::Date;
using platform::TimelineReloadPolicy;
using platform::WidgetFamily;
using platform::view::RenderNode;
using platform::view::RenderNodeKind;
using platform::view::RenderTree;

class FourCirclesWidgetTest : public CircleWidgetTest {
protected:
    // Both the entry and the type-erased widget entry are stamped with the current date; the view
    // is captured by value in the closure.
    RenderTree draw(const std::optional<FourCirclesWidgetData>& data, WidgetFamily family) {
        FourCirclesWidgetEntryView view{.entry = {Date::now(), data}, .padding = 15, .bgColor = widgetColor("LightBg")};
        return layoutEntry(makeFourCirclesWidget(), {Date::now(), [view] { return platform::view::View(view); }},
                           family);
    }

    // The nutrients of the rings, row by row and left to right.
    static std::vector<NutrientType> readingOrder(const RenderTree& tree) {
        // Each ring's track is matched by its stroke, the nutrient colour at 20% opacity; a track
        // matching no colour is ignored.
        const std::map<std::string, NutrientType> byColor{{"CaloriesWidget", NutrientType::calories},
                                                          {"CarbsWidget", NutrientType::carbs},
                                                          {"ProteinWidget", NutrientType::protein},
                                                          {"FatWidget", NutrientType::fat}};
        std::vector<std::pair<platform::Point, NutrientType>> rings;
        for (const RenderNode* track : ringTracks(tree.root))
            for (const auto& [name, type] : byColor)
                if (track->shape.stroke == platform::view::opacity(widgetColor(name), 0.2))
                    rings.push_back({track->frame.center(), type});
        std::sort(rings.begin(), rings.end(), [](const auto& a, const auto& b) {
            // Rounding y groups rings whose centres differ only by fractions into one row, so
            // within a row they are ordered by x.
            return std::pair(std::round(a.first.y), a.first.x) < std::pair(std::round(b.first.y), b.first.x);
        });
        std::vector<NutrientType> order;
        for (const auto& ring : rings) order.push_back(ring.second);
        return order;
    }
};

// Takes the data by value and returns the altered copy, so one record can feed several cases.
FourCirclesWidgetData withFlags(FourCirclesWidgetData data, bool carbsPriority, bool water, bool fasting) {
    data.settings.isCarbsPriority = carbsPriority;
    data.settings.isWaterWidgetOn = water;
    data.settings.isFastingWidgetOn = fasting;
    return data;
}

TEST_F(FourCirclesWidgetTest, CirclesStandCarbsFirstOnlyWhenTheUserPutsThemFirst) {
    using enum NutrientType;
    const std::vector<NutrientType> carbsFirst{calories, carbs, protein, fat};
    const std::vector<NutrientType> carbsLast{calories, protein, fat, carbs};
    struct Case {
        const char* name;
        std::optional<FourCirclesWidgetData> data;
        std::vector<NutrientType> order;
    };
    // Missing data draws the placeholder, which puts carbs second like carbs priority; without
    // priority, carbs move to the end.
    const Case cases[] = {
        {"placeholder", std::nullopt, carbsFirst},
        {"carbs priority", withFlags(recordAt(0.5), true, false, false), carbsFirst},
        {"no carbs priority", withFlags(recordAt(0.5), false, false, false), carbsLast},
    };
    for (WidgetFamily family : {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(debugDescription(family) + ", " + c.name);
            EXPECT_EQ(readingOrder(draw(c.data, family)), c.order);
        }
    }
}

TEST_F(FourCirclesWidgetTest, EachFaceShowsItsOwnTexts) {
    // A quarter eaten: 500 of 2000 kcal, 10 of 40 g.
    const auto data = withFlags(recordAt(0.25), true, false, false);
    struct Case {
        WidgetFamily family;
        std::optional<FourCirclesWidgetData> data;
        std::vector<std::string> texts;  // in drawing order
    };
    // The keys stand unlocalized in the expected texts. Without data only the large face draws
    // texts, its value-less " eatenLowercased" and " left" labels.
    const Case cases[] = {
        // Columns: calories over protein, carbs over fat; left above eaten.
        {WidgetFamily::systemSmall, data, {"1500", "500", "30g", "10g", "30g", "10g", "30g", "10g"}},
        {WidgetFamily::systemMedium,
         data,
         {"calories", "1500", "500", "carbs", "30g", "10g", "protein", "30g", "10g", "fat", "30g", "10g"}},
        {WidgetFamily::systemLarge,
         data,
         {"calories", "500 kcal eatenLowercased", "1500 kcal left",                   //
          "carbs", "10 g eatenLowercased", "30 g left", "25% ofCalories",           //
          "protein", "10 g eatenLowercased", "30 g left", "25% ofCalories",         //
          "fat", "10 g eatenLowercased", "30 g left", "25% ofCalories"}},
        {WidgetFamily::systemSmall, std::nullopt, {}},
        {WidgetFamily::systemMedium, std::nullopt, {}},
        {WidgetFamily::systemLarge,
         std::nullopt,
         {" eatenLowercased", " left", " eatenLowercased", " left", " eatenLowercased", " left", " eatenLowercased",
          " left"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(debugDescription(c.family) + (c.data ? " with data" : " without data"));
        EXPECT_EQ(drawnTexts(draw(c.data, c.family).root), c.texts);
    }
}

TEST_F(FourCirclesWidgetTest, LinesUnderTheCirclesFollowTheUsersWidgets) {
    // The fast started an hour ago and ends in an hour.
    const Date end = Date::now().addingTimeInterval(3600);
    FourCirclesWidgetData withFast = recordAt(0.5);
    withFast.waterData = WaterData{.left = 1500, .goal = 2000};
    withFast.fastingData = FastingData{.startDate = Date::now().addingTimeInterval(-3600), .endDate = end, .goal = 2};
    const platform::Url water = *platform::Url::fromString("vimo://widget/water");
    const platform::Url fasting = *platform::Url::fromString("vimo://widget/fasting/");
    // The block is the last 37 points of the face (170 − 15 padding).
    const platform::Rect upper{{15, 118}, {334, 16}}, lower{{15, 139}, {334, 16}}, alone{{15, 128.5}, {334, 16}};
    struct Case {
        const char* name;
        std::optional<FourCirclesWidgetData> data;
        std::vector<std::pair<platform::Url, platform::Rect>> links;
    };
    FourCirclesWidgetData withoutFast = withFast;
    withoutFast.fastingData.reset();
    // A line needs both its flag and its data: fasting on with no fast draws no link at all.
    const Case cases[] = {
        {"no data", std::nullopt, {}},
        {"both widgets on", withFlags(withFast, true, true, true), {{water, upper}, {fasting, lower}}},
        {"water only", withFlags(withFast, true, true, false), {{water, alone}}},
        {"fasting only", withFlags(withFast, true, false, true), {{fasting, alone}}},
        {"fasting on without a fast", withFlags(withoutFast, true, false, true), {}},
    };
    const RenderTree withoutLines = draw(std::nullopt, WidgetFamily::systemMedium);
    const std::vector<const RenderNode*> circlesWithoutLines = ringTracks(withoutLines.root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTree tree = draw(c.data, WidgetFamily::systemMedium);
        std::vector<const RenderNode*> links = nodesOfKind(tree.root, RenderNodeKind::link);
        ASSERT_EQ(links.size(), c.links.size());
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i]->url, c.links[i].first);
            EXPECT_EQ(links[i]->frame, c.links[i].second);
        }
        // The block keeps its height: the circles stay where they are.
        std::vector<const RenderNode*> tracks = ringTracks(tree.root);
        // Each case's four ring frames must equal those of the no-data tree, whatever lines are
        // drawn.
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(tracks.at(i)->frame, circlesWithoutLines.at(i)->frame);
    }
}

TEST_F(FourCirclesWidgetTest, LineTextsAndTimer) {
    const Date end = localDate("2026-03-05 12:00");
    FourCirclesWidgetData data = withFlags(recordAt(0.5), true, true, true);
    data.settings.waterUnit = WaterUnit::milliliters;
    // A negative amount left means the water goal was passed by 300 ml.
    data.waterData = WaterData{.left = -300, .goal = 2000};
    data.fastingData = FastingData{.startDate = localDate("2026-03-05 08:00"), .endDate = end, .goal = 4};
    // Stamps the record for the current time before drawing, as the timeline entries are.
    data = data.updatedForDate(Date::now());
    for (WidgetFamily family : {WidgetFamily::systemMedium, WidgetFamily::systemLarge}) {
        SCOPED_TRACE(debugDescription(family));
        RenderTree tree = draw(data, family);
        std::vector<const RenderNode*> links = nodesOfKind(tree.root, RenderNodeKind::link);
        ASSERT_EQ(links.size(), 2u);
        // The long unit words, and "over" past the goal.
        std::vector<const RenderNode*> waterTexts = nodesOfKind(*links[0], RenderNodeKind::text);
        ASSERT_EQ(waterTexts.size(), 1u);
        EXPECT_EQ(joinedText(*waterTexts[0]), "300 ml(300) over");
        std::vector<const RenderNode*> fastingTexts = nodesOfKind(*links[1], RenderNodeKind::text);
        ASSERT_EQ(fastingTexts.size(), 1u);
        ASSERT_EQ(fastingTexts[0]->text.runs.size(), 2u);
        // The timer run counts down to one second after the fast's end.
        EXPECT_EQ(fastingTexts[0]->text.runs[0].timerDate, localDate("2026-03-05 12:00:01"));
        EXPECT_EQ(fastingTexts[0]->text.runs[1].text, " fasting.widgets14.label.remaining");
        // Half of the fast is over: the progress reaches the middle of the line.
        std::vector<const RenderNode*> bars = nodesOfKind(*links[1], RenderNodeKind::shape);
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[1]->shape.stroke, widgetColor("Fasting"));
        // The progress ends at the line's left edge plus half its width: 15 + 8 + 0.5 × (334 − 16)
        // = 182.
        EXPECT_NEAR(bars[1]->shape.path.elements().back().point.x, 15 + 8 + 0.5 * (334 - 16), 1e-9);
    }
}

TEST_F(FourCirclesWidgetTest, BackgroundAndMarginsBeforeAndFromIos17) {
    const Color background = widgetColor("LightBg");
    ASSERT_NE(background, Color::clear());
    // Below 17 the face draws its own full-size LightBg fill; from 17 the same colour is the
    // container background, with no fill node.
    for (int64_t major : {16, 17}) {
        platform::ScopedOSVersion os({major, 0, 0});
        const platform::WidgetConfiguration widget = makeFourCirclesWidget();
        EXPECT_EQ(widget.isContentMarginsDisabled(), major >= 17);
        for (WidgetFamily family : {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge}) {
            SCOPED_TRACE(debugDescription(family) + " on " + std::to_string(major));
            RenderTree tree = draw(recordAt(0.5), family);
            std::vector<const RenderNode*> fills = nodesOfKind(tree.root, RenderNodeKind::color);
            if (major >= 17) {
                EXPECT_EQ(tree.containerBackground, background);
                EXPECT_TRUE(fills.empty());
            } else {
                EXPECT_FALSE(tree.containerBackground);
                ASSERT_EQ(fills.size(), 1u);
                EXPECT_EQ(fills[0]->color, background);
                EXPECT_EQ(fills[0]->frame, (platform::Rect{{0, 0}, displaySize(family)}));
            }
            // Only the widget's own padding of 15 is round the circles.
            const platform::Size size = displaySize(family);
            // Starts minX at the face width and maxX at 0, so the first track sets both bounds.
            double minX = size.width, maxX = 0;
            for (const RenderNode* track : ringTracks(tree.root)) {
                minX = std::min(minX, track->frame.minX());
                maxX = std::max(maxX, track->frame.maxX());
            }
            EXPECT_GE(minX, 15);
            EXPECT_LE(maxX, size.width - 15);
        }
    }
}

TEST_F(FourCirclesWidgetTest, AnUnsupportedFamilyDrawsNothing) {
    // systemExtraLarge is not among the supported families, so nothing is drawn.
    RenderTree tree = draw(recordAt(0.5), WidgetFamily::systemExtraLarge);
    EXPECT_FALSE(tree.containerBackground);
    for (RenderNodeKind kind : {RenderNodeKind::shape, RenderNodeKind::text, RenderNodeKind::color})
        EXPECT_TRUE(nodesOfKind(tree.root, kind).empty());
}

TEST_F(FourCirclesWidgetTest, Configuration) {
    const platform::WidgetConfiguration widget = makeFourCirclesWidget();
    EXPECT_EQ(widget.kind(), "FourCirclesWidget");
    EXPECT_EQ(FourCirclesWidget().kind, "FourCirclesWidget");
    // The widget has no intent class, so it takes no configuration.
    EXPECT_FALSE(widget.intentClassName());
    EXPECT_EQ(widget.configurationDisplayName(), "fasting.widgets14.title.nutrients");
    EXPECT_EQ(widget.description(), "fasting.widgets14.description.nutrients");
    EXPECT_EQ(widget.supportedFamilies(),
              (std::vector{WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge}));
}

TEST_F(FourCirclesWidgetTest, TimelineByWhatTheRecordHolds) {
    FourCirclesWidgetData noFast = recordAt(0.5);
    FourCirclesWidgetData fast = recordAt(0.5);
    fast.fastingData = FastingData{.startDate = localDate("2026-03-05 06:00"), .endDate = localDate("2026-03-05 15:00")};
    struct Case {
        const char* name;
        std::optional<FourCirclesWidgetData> data;
        size_t entries;
        TimelineReloadPolicy policy;
    };
    // No data reloads only when the host app asks; a record without a fast reloads tomorrow. A
    // running fast yields a run of entries and a reload time set by the provider.
    const Case cases[] = {
        {"no data: only when the host app reloads", std::nullopt, 1, TimelineReloadPolicy::never()},
        {"no fast: tomorrow", noFast, 1, TimelineReloadPolicy::after(localDate("2026-03-06 00:00"))},
        {"a fast ending in 5 h", fast, 31, TimelineReloadPolicy::after(localDate("2026-03-05 10:29"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Timeline<FourCirclesEntry> timeline = FourCirclesProvider::makeTimeline(c.data);
        ASSERT_EQ(timeline.entries.size(), c.entries);
        EXPECT_EQ(timeline.policy, c.policy);
        EXPECT_EQ(timeline.entries[0].date, Date::now());
        if (c.entries == 1) {
            // A single entry carries the data as given, without updatedForDate.
            EXPECT_EQ(timeline.entries[0].data, c.data);  // not stamped
        } else {
            // The second entry lies one minute after the first, with the data stamped for that
            // moment.
            EXPECT_EQ(timeline.entries[1].data, c.data->updatedForDate(Date::now().addingTimeInterval(60)));
        }
    }
    // The placeholder carries no data, so the view draws its sample content.
    FourCirclesEntry placeholder = FourCirclesProvider().placeholder({});
    EXPECT_EQ(placeholder.date, Date::now());
    EXPECT_FALSE(placeholder.data);
}

}  // namespace
}  // namespace vimo::test

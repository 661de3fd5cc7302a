#include "widgets/water/WaterView.h"
#include "widgets/water/WaterWidget.h"
#include "widgets/water/WaterWidgetEntryView.h"

#include "widgets/common/WaterTexts.h"
#include "widgets/common/WidgetColors.h"

#include "tests/widgets/WidgetEntryTestSupport.h"
#include "tests/widgets/WidgetTextsFixture.h"

#include "platform/foundation/ProcessInfo.h"

namespace vimo::test {
namespace {

using platform::WidgetFamily;
using platform::view::Font;
using platform::view::RenderNode;
using platform::view::RenderNodeKind;
using platform::view::RenderTree;

using WaterWidgetTest = ShippedTextsTest;

// Builds a record with a unit, left amount, goal and last added portion; the portion is small
// unless one is given.
FourCirclesWidgetData water(WaterUnit unit, double left, double goal, WaterPortion last = WaterPortion::small) {
    FourCirclesWidgetData data = waterRecord(unit, WaterData{left, goal});
    data.settings.lastWaterServing = last;
    return data;
}

RenderTree drawn(const std::optional<FourCirclesWidgetData>& data, WidgetFamily family) {
    return layoutWidgetEntry<WaterEntry, WaterWidgetEntryView>(makeWaterWidget(), WaterEntry{platform::Date::now(), data},
                                                               family);
}

std::vector<std::string> imageNames(const RenderTree& tree) {
    std::vector<std::string> names;
    for (const RenderNode* node : nodesOfKind(tree.root, RenderNodeKind::image)) names.push_back(node->image.name);
    return names;
}

// Turns an optional URL into text, writing "none" when there is no URL, so expectations and
// failures compare plain strings.
std::string urlText(const std::optional<platform::Url>& url) { return url ? url->absoluteString() : "none"; }

// The middle of a node's frame, which is the point the tap tests aim at.
platform::Point centre(const RenderNode& node) {
    return {node.frame.minX() + node.frame.size.width / 2, node.frame.minY() + node.frame.size.height / 2};
}

TEST_F(WaterWidgetTest, FaceValuesFromTheData) {
    FourCirclesWidgetData withoutWater = waterRecord(WaterUnit::milliliters, std::nullopt);
    FourCirclesWidgetData unknownUnit = water(static_cast<WaterUnit>(7), 500, 2000, WaterPortion::large);
    struct Case {
        const char* name;
        std::optional<FourCirclesWidgetData> data;
        bool isOverGoal;
        float pct;
        WaterWidgetUnit unit;
        WaterPortion portion;
    };
    // pct is the share drunk, capped at 1: left 500 of 2000 gives 0.75, and left -250 gives 1 and
    // counts as over the goal. A goal of 0 gives 0 even after drinking, while still counting as
    // over. Exactly at the goal gives 1 but is not over. With no data or no water record the face
    // falls back to millilitres and the small portion.
    const Case cases[] = {
        {"no data", std::nullopt, false, 0, WaterWidgetUnit::ml, WaterPortion::small},
        {"no water record", withoutWater, false, 0, WaterWidgetUnit::ml, WaterPortion::small},
        {"a quarter left", water(WaterUnit::milliliters, 500, 2000, WaterPortion::medium), false, 0.75f,
         WaterWidgetUnit::ml, WaterPortion::medium},
        {"250 ml over the goal", water(WaterUnit::milliliters, -250, 2000), true, 1, WaterWidgetUnit::ml,
         WaterPortion::small},
        {"goal 0 after drinking", water(WaterUnit::ounces, -10, 0), true, 0, WaterWidgetUnit::oz, WaterPortion::small},
        {"exactly at the goal", water(WaterUnit::cups, 0, 8), false, 1, WaterWidgetUnit::cup, WaterPortion::small},
        {"an unknown unit shows millilitres", unknownUnit, false, 0.75f, WaterWidgetUnit::ml, WaterPortion::large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaterView face(c.data);
        EXPECT_EQ(face.isOverGoal, c.isOverGoal);
        EXPECT_FLOAT_EQ(face.pct, c.pct);
        EXPECT_EQ(face.unit, c.unit);
        EXPECT_EQ(face.lastAddedWaterPortion, c.portion);
        // The face's drunk caption must equal the shared caption function, with or without data.
        EXPECT_EQ(face.consumedText, waterConsumedCaption(c.data));
    }
}

TEST_F(WaterWidgetTest, SmallFaceOffersTheLastPortionInItsUnit) {
    struct Case {
        WaterPortion portion;
        WaterUnit unit;
        const char* icon;
        const char* url;
    };
    // The icon follows the last portion and the unit: cups draw cups, while millilitres and ounces
    // draw bottles for medium and large. The tap URL ends in the portion's index: small 0, medium
    // 1, large 2.
    const Case cases[] = {
        {WaterPortion::large, WaterUnit::cups, "ios14_widget_water_cup_large", "vimo://widget/water/add/2"},
        {WaterPortion::large, WaterUnit::ounces, "ios14_widget_water_bottle_large", "vimo://widget/water/add/2"},
        {WaterPortion::large, WaterUnit::milliliters, "ios14_widget_water_bottle_large", "vimo://widget/water/add/2"},
        {WaterPortion::medium, WaterUnit::milliliters, "ios14_widget_water_bottle", "vimo://widget/water/add/1"},
        {WaterPortion::medium, WaterUnit::cups, "ios14_widget_water_cup_medium", "vimo://widget/water/add/1"},
        {WaterPortion::small, WaterUnit::ounces, "ios14_widget_water_cup_small", "vimo://widget/water/add/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon + std::string(" ") + c.url);
        RenderTree tree = drawn(water(c.unit, 500, 2000, c.portion), WidgetFamily::systemSmall);
        std::vector<const RenderNode*> images = nodesOfKind(tree.root, RenderNodeKind::image);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0]->image.name, c.icon);
        // No tint is set, so the icon keeps its own colours.
        EXPECT_EQ(images[0]->image.tint, std::nullopt);
        // The icon is no link of its own, and the small widget is one target:
        // a tap anywhere, on the line with its own link too, adds the portion.
        EXPECT_EQ(urlText(tree.widgetURL), c.url);
        // The only link is the line's own, which opens the water screen rather than adding water.
        std::vector<const RenderNode*> links = platform::view::linkNodes(tree);
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(urlText(links[0]->url), "vimo://widget/water");
        for (const RenderNode* target : {images[0], links[0]}) {
            // With link taps ignored, a tap on the icon and a tap on the line must both resolve to
            // the widget's add URL.
            EXPECT_EQ(urlText(platform::view::urlForTap(tree, centre(*target), platform::view::LinkTaps::ignored)), c.url);
        }
    }
}

TEST_F(WaterWidgetTest, MediumFaceHasAButtonPerPortion) {
    struct Case {
        WaterUnit unit;
        std::vector<std::string> icons;
    };
    // Icons go from small to large. With millilitres the middle icon is a bottle; with cups it is
    // a cup.
    const Case cases[] = {
        {WaterUnit::milliliters,
         {"ios14_widget_water_cup_small", "ios14_widget_water_bottle", "ios14_widget_water_bottle_large"}},
        {WaterUnit::cups,
         {"ios14_widget_water_cup_small", "ios14_widget_water_cup_medium", "ios14_widget_water_cup_large"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unit));
        // The last portion here is large, yet all three buttons must still be drawn.
        RenderTree tree = drawn(water(c.unit, 500, 2000, WaterPortion::large), WidgetFamily::systemMedium);
        EXPECT_EQ(imageNames(tree), c.icons);
        std::vector<std::string> urls;
        // Every link except the face's own must wrap exactly one button icon.
        for (const RenderNode* link : platform::view::linkNodes(tree)) {
            urls.push_back(urlText(link->url));
            if (link->url->absoluteString() != "vimo://widget/water") {
                ASSERT_EQ(nodesOfKind(*link, RenderNodeKind::image).size(), 1u);
            }
        }
        // The face's link comes first in drawing order, followed by the add links in portion order
        // 0, 1, 2.
        EXPECT_EQ(urls, (std::vector<std::string>{"vimo://widget/water", "vimo://widget/water/add/0",
                                                  "vimo://widget/water/add/1", "vimo://widget/water/add/2"}));
        // The buttons sit side by side, evenly spread.
        std::vector<const RenderNode*> images = nodesOfKind(tree.root, RenderNodeKind::image);
        EXPECT_LT(centre(*images[0]).x, centre(*images[1]).x);
        EXPECT_LT(centre(*images[1]).x, centre(*images[2]).x);
        // The middle button must sit at the face's centre, 364 / 2 = 182.
        EXPECT_NEAR(centre(*images[1]).x, kMediumWidget.width / 2, 1e-9);
        // A tap beside the buttons and above the line opens the water screen.
        EXPECT_EQ(urlText(platform::view::urlForTap(tree, {20, 20})), "vimo://widget/water");
        EXPECT_EQ(urlText(tree.widgetURL), "vimo://widget/water");
    }
}

TEST_F(WaterWidgetTest, HeaderTellsWhatIsLeftAndWhatWasDrunk) {
    const Font bold = Font::custom("SFProDisplay-Bold", 16);
    const Font regular = Font::custom("SFUIDisplay-Regular", 16);
    const platform::Color textColor = widgetColor("Text");
    struct Case {
        const char* name;
        FourCirclesWidgetData data;
        WidgetFamily family;
        const char* caption;
    };
    // Ounces appear in both families so that short and full units are compared for the same
    // amount. The over case checks that a negative left switches the caption.
    const Case cases[] = {
        {"left, short units", water(WaterUnit::ounces, 30, 64), WidgetFamily::systemSmall, " left"},
        {"left, full units", water(WaterUnit::ounces, 30, 64), WidgetFamily::systemMedium, " left"},
        {"over the goal", water(WaterUnit::milliliters, -250, 2000), WidgetFamily::systemSmall, " over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the small family uses short unit words.
        bool isShort = c.family == WidgetFamily::systemSmall;
        RenderTree tree = drawn(c.data, c.family);
        std::vector<const RenderNode*> texts = faceTexts(tree);
        ASSERT_EQ(texts.size(), 2u);
        const auto& left = texts[0]->text.runs;
        ASSERT_EQ(left.size(), 2u);
        // The first line is two runs: the amount left in bold, then the caption in regular, which
        // starts with a space because the amount run ends without one.
        EXPECT_EQ(left[0].text, waterLeftText(c.data, isShort));
        EXPECT_EQ(left[0].font, bold);
        EXPECT_EQ(left[1].text, c.caption);
        EXPECT_EQ(left[1].font, regular);
        // The second line is the amount drunk, a space and the caption, in a 12-point face.
        EXPECT_EQ(joinedText(*texts[1]), waterConsumedText(c.data, isShort) + " " + waterConsumedCaption(c.data));
        EXPECT_EQ(texts[1]->text.runs[0].font, Font::custom("SFUIDisplay-Regular", 12));
        for (const RenderNode* text : texts)
            for (const auto& run : text->text.runs) EXPECT_EQ(run.color, textColor);
        // Both lines start at the leading edge, inside the padding.
        EXPECT_DOUBLE_EQ(texts[0]->frame.minX(), 15);
        EXPECT_DOUBLE_EQ(texts[1]->frame.minX(), 15);
        // There is no gap between the lines: the second starts where the first ends.
        EXPECT_DOUBLE_EQ(texts[1]->frame.minY(), texts[0]->frame.maxY());
    }
    // Short and full unit words differ, so the cases above tell them apart.
    EXPECT_NE(waterLeftText(water(WaterUnit::ounces, 30, 64), true),
              waterLeftText(water(WaterUnit::ounces, 30, 64), false));
}

TEST_F(WaterWidgetTest, LineShowsTheShareDrunk) {
    struct Case {
        const char* name;
        FourCirclesWidgetData data;
        std::optional<double> progressLength;
    };
    // The line is inset by half its width at each end: 334 - 20 long in the medium family.
    const Case cases[] = {
        {"a quarter drunk", water(WaterUnit::milliliters, 1500, 2000), 314 * 0.25},
        {"over the goal: full", water(WaterUnit::milliliters, -250, 2000), 314},
        {"goal 0: empty", water(WaterUnit::milliliters, -250, 0), std::nullopt},
    };
    // A quarter drunk means 500 of 2000, so the progress stroke spans 314 × 0.25 = 78.5. Over the
    // goal it is capped at the full 314. With a goal of 0 no progress shape is drawn at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTree tree = drawn(c.data, WidgetFamily::systemMedium);
        std::vector<const RenderNode*> shapes = nodesOfKind(tree.root, RenderNodeKind::shape);
        // The track is always drawn; the progress shape is drawn only when it has a length.
        ASSERT_EQ(shapes.size(), c.progressLength ? 2u : 1u);
        EXPECT_EQ(shapes[0]->shape.stroke, widgetColor("WaterEmptyLine"));
        EXPECT_DOUBLE_EQ(shapes[0]->shape.strokeStyle.lineWidth, 20);
        if (c.progressLength) {
            EXPECT_EQ(shapes[1]->shape.stroke, widgetColor("Water"));
            const auto& elements = shapes[1]->shape.path.elements();
            // Only the horizontal span from the path's first point to its last is compared.
            EXPECT_NEAR(elements.back().point.x - elements.front().point.x, *c.progressLength, 1e-4);
        }
    }
}

TEST_F(WaterWidgetTest, PlaceholderDrawsTheFaceWithoutData) {
    platform::WidgetConfiguration widget = makeWaterWidget();
    // The placeholder entry carries no record.
    platform::WidgetEntry placeholder = widget.placeholder({});
    EXPECT_EQ(placeholder.date, platform::Date::now());
    RenderTree tree = platform::layoutEntry(widget, placeholder, WidgetFamily::systemSmall, kSmallWidget,
                                            fixedAdvanceServices());
    // With no record the small face offers the small portion, index 0.
    EXPECT_EQ(imageNames(tree), std::vector<std::string>{"ios14_widget_water_cup_small"});
    EXPECT_EQ(urlText(tree.widgetURL), "vimo://widget/water/add/0");
    // Only the track: nothing drunk.
    EXPECT_EQ(nodesOfKind(tree.root, RenderNodeKind::shape).size(), 1u);
    std::vector<const RenderNode*> texts = faceTexts(tree);
    ASSERT_EQ(texts.size(), 2u);
    // The amount left is empty without data, so only the caption remains, with its leading space.
    EXPECT_EQ(joinedText(*texts[0]), " left");
}

TEST_F(WaterWidgetTest, BackgroundAndMarginsFollowTheSystemVersion) {
    const platform::Color background = widgetColor("LightBg");
    // The versions 16 and 17 fall on either side of the switch at 17.
    for (int64_t major : {16, 17}) {
        SCOPED_TRACE(major);
        platform::ScopedOSVersion os({major, 0, 0});
        platform::WidgetConfiguration widget = makeWaterWidget();
        // System content margins are turned off from version 17 on.
        EXPECT_EQ(widget.isContentMarginsDisabled(), major >= 17);
        RenderTree tree = drawn(water(WaterUnit::milliliters, 500, 2000), WidgetFamily::systemSmall);
        std::vector<const RenderNode*> colors = nodesOfKind(tree.root, RenderNodeKind::color);
        // From version 17 the background is handed to the container. Before that, a colour node
        // fills the whole 170 × 170 face.
        if (major >= 17) {
            EXPECT_EQ(tree.containerBackground, background);
            EXPECT_TRUE(colors.empty());
        } else {
            EXPECT_EQ(tree.containerBackground, std::nullopt);
            ASSERT_EQ(colors.size(), 1u);
            EXPECT_EQ(colors[0]->color, background);
            EXPECT_EQ(colors[0]->frame, (platform::Rect{{0, 0}, kSmallWidget}));
        }
        // The entry's own padding is its only margin either way.
        EXPECT_DOUBLE_EQ(faceTexts(tree).at(0)->frame.minX(), 15);
    }
}

TEST_F(WaterWidgetTest, DeclaresTheWidget) {
    platform::WidgetConfiguration widget = makeWaterWidget();
    EXPECT_EQ(widget.kind(), "WaterWidget");
    EXPECT_EQ(widget.intentClassName(), std::nullopt);
    EXPECT_EQ(widget.configurationDisplayName(), "Water");
    EXPECT_EQ(widget.description(), "Keep track of your water intake and log a glass with one tap.");
    // Only the small and medium families are declared, in that order.
    EXPECT_EQ(widget.supportedFamilies(),
              (std::vector<WidgetFamily>{WidgetFamily::systemSmall, WidgetFamily::systemMedium}));
    useLanguage("de");
    // Switching to German must change the display name, so the name has to come from the string
    // tables.
    EXPECT_NE(makeWaterWidget().configurationDisplayName(), "Water");
}

}  // namespace
}  // namespace vimo::test

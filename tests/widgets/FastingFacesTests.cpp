/*
 * Tests the fasting widget's faces: the small and medium views built straight from each state, the
 * placeholder, the entry view's choice by family and OS version, and the widget's declaration.
 * Each text node is reduced to strings of the form "text | font size", with timer runs shown by
 * their date, so runs compare whole. The checks cover icons, link frames, tap targets and the bar
 * colours read from shape strokes. Frames are checked against fixed sizes: 140 × 140 for the small
 * face and 308 × 140 for the medium.
 */
#include "widgets/fasting/FastingSmallView.h"
#include "widgets/fasting/FastingView.h"
#include "widgets/fasting/FastingWidget.h"
#include "widgets/fasting/FastingWidgetEntryView.h"

#include "widgets/common/WidgetColors.h"

#include "tests/widgets/WidgetEntryTestSupport.h"
#include "tests/support/LocalTime.h"
#include "tests/widgets/WidgetTextsFixture.h"

#include "platform/foundation/ProcessInfo.h"

namespace vimo::test {
namespace {

using platform::Date;
using platform::WidgetFamily;
using platform::view::Font;
using platform::view::RenderNode;
using platform::view::RenderNodeKind;
using platform::view::RenderTextRun;
using platform::view::RenderTree;
using Big = FastingBigViewState;
using Small = FastingSmallViewState;

using FastingFacesTest = ShippedTextsTest;

const Font kRegular12 = Font::custom("SFUIDisplay-Regular", 12);
const Font kRegular16 = Font::custom("SFUIDisplay-Regular", 16);
const Font kBold16 = Font::custom("SFProDisplay-Bold", 16);
const Font kSemibold16 = Font::custom("SFUIDisplay-Semibold", 16);

// The clock shows 10:00 in Berlin; the fast started at 20:00 the evening before.
const Date kStart = *Date::fromISO8601("2026-03-04T19:00:00Z");
// 19:00Z is 20:00 in Berlin and 11:00Z is 12:00, so the fast spans 16 hours.
const Date kEnd = *Date::fromISO8601("2026-03-05T11:00:00Z");
// One second past the end, telling the remaining-time timer apart from kEnd.
const Date kTimer = kEnd.addingTimeInterval(1);

// An absent URL prints as "none", so a failed comparison still reads plainly.
std::string urlText(const std::optional<platform::Url>& url) { return url ? url->absoluteString() : "none"; }

// A run's text, font and timer in one line, for comparing runs whole.
std::string describe(const RenderTextRun& run) {
    // A timer run is described by its date, not by run.text, so the result does not depend on the
    // text a timer carries.
    std::string text = run.timerDate ? "timer " + run.timerDate->iso8601() : run.text;
    // The size is cut to an int, so 16.0 prints as "16".
    return text + " | " + run.font.name + " " + std::to_string(int(run.font.size));
}

std::vector<std::string> describeRuns(const RenderNode& node) {
    std::vector<std::string> runs;
    for (const RenderTextRun& run : node.text.runs) runs.push_back(describe(run));
    return runs;
}

// Same form as describe gives a timer run, to build the expected strings.
std::string timer(Date date) { return "timer " + date.iso8601(); }

// The stroke colours of a line's bars: its track, then its progress when it has any.
std::vector<platform::Color> barColors(const RenderTree& tree) {
    std::vector<platform::Color> colors;
    // Every shape counts, and one without a stroke is recorded as clear, so the count equals the
    // number of shapes.
    for (const RenderNode* shape : nodesOfKind(tree.root, RenderNodeKind::shape))
        colors.push_back(shape->shape.stroke.value_or(platform::Color::clear()));
    return colors;
}

TEST_F(FastingFacesTest, SmallFaceForEachSituation) {
    const platform::Color fasting = widgetColor("Fasting");
    const platform::Color main = widgetColor("Main");
    struct Case {
        const char* name;
        Small state;
        std::vector<std::vector<std::string>> texts;  // the runs of each text, top to bottom
        const char* icon;
        std::optional<platform::Color> progress;
    };
    // Only the fasting state shows the close icon; the no-fast and ended states have no progress
    // bar, only the track.
    const Case cases[] = {
        {"no fast",
         {Small::none{"No fasts yet", "Start a fast"}},
         {{"No fasts yet | SFUIDisplay-Regular 16"}, {"Start a fast | SFUIDisplay-Regular 12"}},
         "ios14_widget_play",
         std::nullopt},
        {"ended",
         {Small::ended{"Since last fast", kEnd, "Previous fast:\n16h 30m"}},
         {{"Since last fast | SFUIDisplay-Regular 12"},
          {timer(kEnd) + " | SFProDisplay-Bold 16"},
          {"Previous fast:\n16h 30m | SFUIDisplay-Regular 12"}},
         "ios14_widget_play",
         std::nullopt},
        {"fasting",
         {Small::fasting{"Elapsed", kStart, "Remaining", kTimer, 0.5}},
         {{"Elapsed | SFUIDisplay-Regular 16"},
          {timer(kStart) + " | SFProDisplay-Bold 16"},
          {"Remaining\n | SFUIDisplay-Regular 12", timer(kTimer) + " | SFUIDisplay-Regular 12"}},
         "ios14_widget_close",
         fasting},
        {"feeding",
         {Small::feeding{"Elapsed", kStart, "Extra time", kTimer, 0.25}},
         {{"Elapsed | SFUIDisplay-Regular 16"},
          {timer(kStart) + " | SFProDisplay-Bold 16"},
          {"Extra time\n | SFUIDisplay-Regular 12", timer(kTimer) + " | SFUIDisplay-Regular 12"}},
         "ios14_widget_play",
         main},
    };
    const platform::Size size{140, 140};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTree tree = layoutForTest(FastingSmallView(c.state), size);

        // Top to bottom; the first hangs from the top edge and the last stands on the bottom edge.
        std::vector<const RenderNode*> nodes = faceTexts(tree);
        std::vector<std::vector<std::string>> runs;
        for (const RenderNode* node : nodes) runs.push_back(describeRuns(*node));
        EXPECT_EQ(runs, c.texts);
        // Every run of every text, timers included, is drawn in the "Text" colour.
        for (const RenderNode* node : nodes)
            for (const RenderTextRun& run : node->text.runs) EXPECT_EQ(run.color, widgetColor("Text"));
        // The upper block hangs from the top, the lower one stands on the bottom.
        ASSERT_FALSE(nodes.empty());
        EXPECT_DOUBLE_EQ(nodes.front()->frame.minY(), 0);
        EXPECT_DOUBLE_EQ(nodes.back()->frame.maxY(), size.height);
        EXPECT_DOUBLE_EQ(nodes.back()->frame.minX(), 0);

        std::vector<const RenderNode*> images = nodesOfKind(tree.root, RenderNodeKind::image);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0]->image.name, c.icon);
        EXPECT_EQ(images[0]->image.tint, main);
        // The icon sits 2 points in from the bottom-right corner.
        EXPECT_DOUBLE_EQ(images[0]->frame.maxX(), size.width - 2);
        EXPECT_DOUBLE_EQ(images[0]->frame.maxY(), size.height - 2);

        // The line is a link of its own, across the middle, but the small
        // widget is one target: a tap on the line opens the fasting screen too.
        std::vector<const RenderNode*> links = platform::view::linkNodes(tree);
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(urlText(links[0]->url), "vimo://widget/fasting/");
        // The line spans the full width from y 60 to 80, between the two 60-point blocks.
        EXPECT_EQ(links[0]->frame, (platform::Rect{{0, 60}, {140, 20}}));
        EXPECT_EQ(urlText(tree.widgetURL), "vimo://widget/fasting/open");
        // With link taps ignored, a tap on the line's centre falls through to the widget URL.
        EXPECT_EQ(urlText(platform::view::urlForTap(tree, links[0]->frame.center(), platform::view::LinkTaps::ignored)),
                  "vimo://widget/fasting/open");

        std::vector<platform::Color> bars = barColors(tree);
        // Index 0 is the track, so the progress colour is at index 1.
        ASSERT_EQ(bars.size(), c.progress ? 2u : 1u);
        if (c.progress) {
            EXPECT_EQ(bars[1], *c.progress);
        }
    }
}

TEST_F(FastingFacesTest, MediumFaceForEachSituation) {
    const Date sinceEnd = localDate("2026-03-05 08:00");
    struct Case {
        const char* name;
        Big state;
        std::vector<std::vector<std::string>> texts;  // the runs of each text, top to bottom
        const char* link;
        std::optional<platform::Color> progress;
    };
    // With empty ended and since texts, those nodes vanish and the previous-fast text is drawn at
    // 16 instead of 12.
    const Case cases[] = {
        {"no fast",
         {Big::none{"No fasts yet", "Start a fast to track it here", "Start a fast"}},
         {{"No fasts yet | SFProDisplay-Bold 16"}, {"Start a fast to track it here | SFUIDisplay-Regular 16"}},
         "Start a fast",
         std::nullopt},
        {"fasting",
         {Big::fasting{"Now: Fasting 16 hours", "Remaining", kTimer, 0.5, "Elapsed", kStart, "88% of 16h fast",
                       "End fast"}},
         {{"Now: Fasting 16 hours | SFProDisplay-Bold 16"},
          {"Remaining  | SFUIDisplay-Regular 12"},
          {timer(kTimer) + " | SFUIDisplay-Regular 12"},
          {"Elapsed  | SFUIDisplay-Semibold 16", timer(kStart) + " | SFUIDisplay-Semibold 16"},
          {"88% of 16h fast | SFUIDisplay-Regular 12"}},
         "End fast",
         widgetColor("Fasting")},
        {"feeding",
         {Big::feeding{"Now: Eating window 8 hours", "Extra time", kTimer, 1, "Elapsed", kStart,
                       "120% of 8h eating window", "Start a fast"}},
         {{"Now: Eating window 8 hours | SFProDisplay-Bold 16"},
          {"Extra time  | SFUIDisplay-Regular 12"},
          {timer(kTimer) + " | SFUIDisplay-Regular 12"},
          {"Elapsed  | SFUIDisplay-Semibold 16", timer(kStart) + " | SFUIDisplay-Semibold 16"},
          {"120% of 8h eating window | SFUIDisplay-Regular 12"}},
         "Start a fast",
         widgetColor("Main")},
        {"ended two hours ago",
         {Big::ended{"Started: yesterday, 4:00 PM", "Ended: today, 8:00 AM", "Elapsed ", sinceEnd,
                     "Previous fast: 16h", "Start a fast"}},
         {{"Started: yesterday, 4:00 PM | SFProDisplay-Bold 16"},
          {"Ended: today, 8:00 AM  | SFUIDisplay-Regular 12"},
          // The since text ends in a blank of its own before the face's.
          {"Elapsed   | SFUIDisplay-Semibold 16", timer(sinceEnd) + " | SFUIDisplay-Semibold 16"},
          {"Previous fast: 16h | SFUIDisplay-Regular 12"}},
         "Start a fast",
         std::nullopt},
        {"ended two days ago",
         {Big::ended{"Started: March 2, 4:00 PM", "Ended: March 3, 8:00 AM", "Elapsed 2d 2h", std::nullopt,
                     "Previous fast: 16h", "Start a fast"}},
         {{"Started: March 2, 4:00 PM | SFProDisplay-Bold 16"},
          {"Ended: March 3, 8:00 AM  | SFUIDisplay-Regular 12"},
          {"Elapsed 2d 2h | SFUIDisplay-Semibold 16"},
          {"Previous fast: 16h | SFUIDisplay-Regular 12"}},
         "Start a fast",
         std::nullopt},
        {"ended without a since text",
         {Big::ended{"Started: March 2, 4:00 PM", "", "", std::nullopt, "Previous fast: 16h", "Start a fast"}},
         {{"Started: March 2, 4:00 PM | SFProDisplay-Bold 16"}, {"Previous fast: 16h | SFUIDisplay-Regular 16"}},
         "Start a fast",
         std::nullopt},
    };
    // A medium widget less its padding, rounded for easy sums.
    const platform::Size size{308, 140};
    const std::string open = "vimo://widget/fasting/open";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTree tree = layoutForTest(FastingView(c.state), size);

        std::vector<const RenderNode*> nodes = faceTexts(tree);
        // One more node than expected texts: the last is the action link's text, checked on its
        // own below.
        ASSERT_EQ(nodes.size(), c.texts.size() + 1);
        std::vector<std::vector<std::string>> runs;
        // i + 1 < size leaves out that last node.
        for (size_t i = 0; i + 1 < nodes.size(); ++i) runs.push_back(describeRuns(*nodes[i]));
        EXPECT_EQ(runs, c.texts);
        EXPECT_DOUBLE_EQ(nodes.front()->frame.minY(), 0);

        // Upper block 60, line 20, lower block 60.
        std::vector<const RenderNode*> links = platform::view::linkNodes(tree);
        ASSERT_EQ(links.size(), 2u);
        // links[0] is the line; links[1] is the action, pinned to the bottom-right corner.
        EXPECT_EQ(links[0]->frame, (platform::Rect{{0, 60}, {308, 20}}));
        const RenderNode& link = *links[1];
        EXPECT_EQ(describeRuns(*nodes.back()), (std::vector<std::string>{c.link + std::string(" | SFUIDisplay-Regular 16")}));
        EXPECT_EQ(nodes.back()->text.runs[0].color, widgetColor("Main"));
        EXPECT_DOUBLE_EQ(link.frame.maxY(), size.height);
        EXPECT_DOUBLE_EQ(link.frame.maxX(), size.width);

        // Every part of the face opens the fasting screen.
        for (const RenderNode* target : links) EXPECT_EQ(urlText(target->url), open);
        EXPECT_EQ(urlText(tree.widgetURL), open);
        // A point in the upper block, outside both links, still opens the fasting screen through
        // the widget URL.
        EXPECT_EQ(urlText(platform::view::urlForTap(tree, {150, 30})), open);

        std::vector<platform::Color> bars = barColors(tree);
        ASSERT_EQ(bars.size(), c.progress ? 2u : 1u);
        if (c.progress) {
            EXPECT_EQ(bars[1], *c.progress);
        }
    }
}

TEST_F(FastingFacesTest, PlaceholderShowsTheNoFastFaces) {
    platform::WidgetConfiguration widget = makeFastingWidget();
    // The placeholder's small face shows a longer second text than the no-fast small state above.
    platform::WidgetEntry placeholder = widget.placeholder({});

    RenderTree small = platform::layoutEntry(widget, placeholder, WidgetFamily::systemSmall, kSmallWidget,
                                             fixedAdvanceServices());
    std::vector<const RenderNode*> smallTexts = faceTexts(small);
    ASSERT_EQ(smallTexts.size(), 2u);
    EXPECT_EQ(describeRuns(*smallTexts[0]), std::vector<std::string>{"No fasts yet | SFUIDisplay-Regular 16"});
    EXPECT_EQ(describeRuns(*smallTexts[1]),
              std::vector<std::string>{"Start a fast to track it here | SFUIDisplay-Regular 12"});
    // Inside the entry's padding of 15.
    EXPECT_EQ(smallTexts[0]->frame.origin, (platform::Point{15, 15}));
    ASSERT_EQ(nodesOfKind(small.root, RenderNodeKind::image).size(), 1u);
    EXPECT_EQ(nodesOfKind(small.root, RenderNodeKind::image)[0]->image.name, "ios14_widget_play");
    // No fast, so only the track.
    EXPECT_EQ(barColors(small).size(), 1u);

    RenderTree medium = platform::layoutEntry(widget, placeholder, WidgetFamily::systemMedium, kMediumWidget,
                                              fixedAdvanceServices());
    std::vector<std::string> mediumTexts;
    // Only each node's first run is compared.
    for (const RenderNode* node : faceTexts(medium)) mediumTexts.push_back(describeRuns(*node).at(0));
    EXPECT_EQ(mediumTexts, (std::vector<std::string>{"No fasts yet | SFProDisplay-Bold 16",
                                                     "Start a fast to track it here | SFUIDisplay-Regular 16",
                                                     "Start a fast | SFUIDisplay-Regular 16"}));
    EXPECT_EQ(barColors(medium).size(), 1u);
}

TEST_F(FastingFacesTest, EntryViewPicksTheFaceByFamily) {
    FourCirclesWidgetData data;
    // At 10:00 the fast is running (20:00 to 12:00 local), so the faces take the fasting state.
    data.fastingData = FastingData{.startDate = kStart, .endDate = kEnd, .goal = 16, .percent = 0.875,
                                   .absolutePercent = 0.875};
    data.date = localDate("2026-03-05 10:00");
    const FastingEntry entry{localDate("2026-03-05 10:00"), data};
    const platform::Color background = widgetColor("LightBg");
    // From major 17 the widget disables content margins and hands its background to the container;
    // on 16 the background is drawn as a colour node.
    for (int64_t major : {16, 17}) {
        SCOPED_TRACE(major);
        platform::ScopedOSVersion os({major, 0, 0});
        platform::WidgetConfiguration widget = makeFastingWidget();
        EXPECT_EQ(widget.isContentMarginsDisabled(), major >= 17);

        RenderTree small = layoutWidgetEntry<FastingEntry, FastingWidgetEntryView>(widget, entry, WidgetFamily::systemSmall);
        ASSERT_EQ(nodesOfKind(small.root, RenderNodeKind::image).size(), 1u);
        EXPECT_EQ(nodesOfKind(small.root, RenderNodeKind::image)[0]->image.name, "ios14_widget_close");
        RenderTree medium =
            layoutWidgetEntry<FastingEntry, FastingWidgetEntryView>(widget, entry, WidgetFamily::systemMedium);
        EXPECT_EQ(joinedText(*faceTexts(medium).back()), "End fast");
        for (const RenderTree* tree : {&small, &medium}) {
            std::vector<const RenderNode*> colors = nodesOfKind(tree->root, RenderNodeKind::color);
            EXPECT_EQ(tree->containerBackground, major >= 17 ? std::optional(background) : std::nullopt);
            ASSERT_EQ(colors.size(), major >= 17 ? 0u : 1u);
            if (major < 17) {
                EXPECT_EQ(colors[0]->color, background);
                // On 16 the colour node fills the whole laid-out size.
                EXPECT_EQ(colors[0]->frame.size, tree->size);
            }
            // The faces sit 15 points in from the left on both versions.
            EXPECT_DOUBLE_EQ(faceTexts(*tree).front()->frame.minX(), 15);
        }

        // The WidgetEntry is built by hand with a view closure that captures the entry by copy.
        platform::WidgetEntry erased{entry.date, [entry] { return platform::view::View(FastingWidgetEntryView(entry)); }};
        RenderTree large = platform::layoutEntry(widget, erased, WidgetFamily::systemLarge, {364, 382},
                                                 fixedAdvanceServices());
        // The large family, which the widget does not declare, draws nothing and sets neither a
        // background nor a URL.
        EXPECT_TRUE(faceTexts(large).empty());
        EXPECT_TRUE(nodesOfKind(large.root, RenderNodeKind::color).empty());
        EXPECT_TRUE(nodesOfKind(large.root, RenderNodeKind::shape).empty());
        EXPECT_EQ(large.containerBackground, std::nullopt);
        EXPECT_EQ(large.widgetURL, std::nullopt);
    }
}

TEST_F(FastingFacesTest, DeclaresTheWidget) {
    platform::WidgetConfiguration widget = makeFastingWidget();
    EXPECT_EQ(widget.kind(), "FastingWidget");
    // No intent class, so the widget takes no configuration.
    EXPECT_EQ(widget.intentClassName(), std::nullopt);
    EXPECT_EQ(widget.configurationDisplayName(), "Fasting");
    EXPECT_EQ(widget.description(),
              "Follow your fast or eating window and start a new fast right from your Home Screen.");
    EXPECT_EQ(widget.supportedFamilies(),
              (std::vector<WidgetFamily>{WidgetFamily::systemSmall, WidgetFamily::systemMedium}));
}

}  // namespace
}  // namespace vimo::test

/*
 * Tests the type-erased widget configuration built from the test providers. The checks are that
 * timeline, snapshot and placeholder return the provider's answers and pass its context through,
 * that modifiers return changed copies, and that an intent configuration hands its provider a
 * ColorIntent. The last test checks that laid-out entries get content margins by OS version.
 * Entries are laid out with layoutEntry for a family and display size, and the size of the first
 * colour box tells which entry and family produced a tree.
 */
#include "TestWidgets.h"

#include "platform/foundation/ProcessInfo.h"
#include "platform/widgetkit/WidgetEntryLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace widgetkit_test;

// Box frames do not depend on text, so no font is ever measured here.
view::LayoutServices services() { return {nullptr, std::make_shared<view::FixedImageSizes>()}; }

// Only after carries a date, and two after policies with different dates compare unequal.
TEST(TimelineReloadPolicy, KindsCarryADateOnlyWhenAfter) {
    struct Case {
        TimelineReloadPolicy policy;
        TimelineReloadPolicy::Kind kind;
        std::optional<Date> date;
        const char* description;
    } cases[] = {
        {TimelineReloadPolicy::atEnd(), TimelineReloadPolicy::Kind::atEnd, std::nullopt, "atEnd"},
        {TimelineReloadPolicy::never(), TimelineReloadPolicy::Kind::never, std::nullopt, "never"},
        {TimelineReloadPolicy::after(Date(794448000)), TimelineReloadPolicy::Kind::after, Date(794448000),
         "after(2026-03-06T00:00:00Z)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(c.policy.kind(), c.kind);
        EXPECT_EQ(c.policy.date(), c.date);
        EXPECT_EQ(c.policy.description(), c.description);
    }
    EXPECT_EQ(TimelineReloadPolicy::after(Date(5)), TimelineReloadPolicy::after(Date(5)));
    EXPECT_NE(TimelineReloadPolicy::after(Date(5)), TimelineReloadPolicy::after(Date(6)));
    EXPECT_NE(TimelineReloadPolicy::atEnd(), TimelineReloadPolicy::never());
}

TEST(WidgetConfiguration, ErasedTimelineKeepsOrderDatesPolicyAndEachEntrysView) {
    CountProvider provider;
    // The entries are out of date order on purpose: the erased timeline must keep the provider's
    // order rather than sort it.
    provider.timeline = {{{Date(300), 3}, {Date(100), 1}, {Date(200), 2}}, TimelineReloadPolicy::after(Date(400))};
    auto widget = countWidget(provider);
    // Family, display size and preview flag must all reach the provider unchanged, as the log
    // shows at the end.
    TimelineProviderContext context{WidgetFamily::systemMedium, {364, 170}, true};

    // The static configuration is called with no intent.
    auto timeline = widget.timeline(nullptr, context);
    EXPECT_EQ(timeline.policy, TimelineReloadPolicy::after(Date(400)));
    ASSERT_EQ(timeline.entries.size(), 3u);
    // Date and expected box width per entry: count 3 gives width 30, and the height is medium's 20
    // for all three.
    const std::pair<double, double> expected[] = {{300, 30}, {100, 10}, {200, 20}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(timeline.entries[i].date, Date(expected[i].first));
        auto tree = layoutEntry(widget, timeline.entries[i], context.family, context.displaySize, services());
        EXPECT_EQ(tree.date, Date(expected[i].first));
        ASSERT_TRUE(boxFrame(tree.root));
        EXPECT_EQ(boxFrame(tree.root)->size, (Size{expected[i].second, 20}));
    }
    // The test's own provider shows the context because the widget's copy shares its log.
    ASSERT_TRUE(provider.log->context);
    EXPECT_EQ(provider.log->context->family, WidgetFamily::systemMedium);
    EXPECT_EQ(provider.log->context->displaySize, (Size{364, 170}));
    EXPECT_TRUE(provider.log->context->isPreview);
}

TEST(WidgetConfiguration, ModifiersChangeACopyAndDefaultsAreTheHomeScreenFamilies) {
    auto bare = StaticConfiguration("Bare", CountProvider(), countView);
    EXPECT_EQ(bare.kind(), "Bare");
    EXPECT_EQ(bare.configurationDisplayName(), "");
    EXPECT_EQ(bare.description(), "");
    // Without supportedFamilies the defaults include systemExtraLarge but no accessory family.
    EXPECT_EQ(bare.supportedFamilies(), WidgetConfiguration::defaultSupportedFamilies());
    EXPECT_TRUE(bare.supportsFamily(WidgetFamily::systemExtraLarge));
    EXPECT_FALSE(bare.supportsFamily(WidgetFamily::accessoryCircular));
    EXPECT_FALSE(bare.isContentMarginsDisabled());
    // A static configuration has no intent class and makes no intent.
    EXPECT_FALSE(bare.intentClassName());
    EXPECT_EQ(bare.makeIntent(), nullptr);

    // Each modifier returns a changed copy; the checks at the end show bare is untouched.
    auto changed = bare.configurationDisplayName("Shown")
                       .description("Said")
                       .supportedFamilies({WidgetFamily::systemLarge})
                       .contentMarginsDisabled();
    EXPECT_EQ(changed.configurationDisplayName(), "Shown");
    EXPECT_EQ(changed.description(), "Said");
    EXPECT_TRUE(changed.supportsFamily(WidgetFamily::systemLarge));
    EXPECT_FALSE(changed.supportsFamily(WidgetFamily::systemSmall));
    EXPECT_TRUE(changed.isContentMarginsDisabled());
    EXPECT_EQ(bare.configurationDisplayName(), "");
    EXPECT_FALSE(bare.isContentMarginsDisabled());
}

TEST(WidgetConfiguration, OnlyTheFirstCompletionCountsAndAMissingOneIsAnError) {
    // With 0 completions both snapshot and timeline throw logic_error; with 3, only the first
    // answer is used.
    for (int completions : {0, 1, 3}) {
        SCOPED_TRACE(completions);
        CountProvider provider;
        provider.completions = completions;
        auto widget = countWidget(provider);
        TimelineProviderContext context;
        if (completions == 0) {
            EXPECT_THROW(widget.snapshot(nullptr, context), std::logic_error);
            EXPECT_THROW(widget.timeline(nullptr, context), std::logic_error);
            continue;
        }
        auto snapshot = widget.snapshot(nullptr, context);
        EXPECT_EQ(snapshot.date, Date(60));
        auto tree = layoutEntry(widget, snapshot, WidgetFamily::systemSmall, {170, 170}, services());
        // Width 10 is count 1, the first of the answers 1, 2 and 3; likewise the timeline keeps
        // the first answer's single entry, not the later empty ones.
        EXPECT_EQ(boxFrame(tree.root)->size.width, 10);  // the first answer, count 1
        EXPECT_EQ(widget.timeline(nullptr, context).entries.size(), 1u);
    }
}

TEST(IntentConfiguration, ProviderGetsTheGivenIntentOrAFreshOne) {
    ColorProvider provider;
    auto widget = colorWidget(provider);
    // The intent class name is ColorIntent's kClassName.
    EXPECT_EQ(widget.intentClassName(), std::optional<std::string>(ColorIntent::kClassName));
    auto fresh = widget.makeIntent();
    ASSERT_TRUE(std::dynamic_pointer_cast<ColorIntent>(fresh));
    EXPECT_TRUE(fresh->parameterNames().empty());
    // Each makeIntent gives a new object, with no parameter values set.
    EXPECT_NE(widget.makeIntent(), fresh);

    auto given = ColorIntent::init();
    // A given intent reaches the provider as the same pointer.
    widget.timeline(given, {});
    EXPECT_EQ(provider.log->configuration, given);

    // With no intent the configuration makes a fresh ColorIntent, so the provider gets a new
    // object, not the last one.
    widget.snapshot(nullptr, {});
    ASSERT_TRUE(std::dynamic_pointer_cast<ColorIntent>(provider.log->configuration));
    EXPECT_NE(provider.log->configuration, given);

    // An intent that is not a ColorIntent is rejected with invalid_argument.
    EXPECT_THROW(widget.timeline(INIntent::init(), {}), std::invalid_argument);
}

TEST(WidgetEntryLayout, ContentMarginsFromSeventeenUnlessTheWidgetDisablesThem) {
    struct Case {
        OperatingSystemVersion version;
        bool disabled;
        Rect expected;
    } cases[] = {
        {{16, 4, 0}, false, {{0, 0}, {170, 170}}},
        {{16, 4, 0}, true, {{0, 0}, {170, 170}}},
        {{17, 0, 0}, false, {{16, 16}, {138, 138}}},
        {{17, 0, 0}, true, {{0, 0}, {170, 170}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.description() + (c.disabled ? " disabled" : ""));
        // The version holds for this case only.
        ScopedOSVersion version(c.version);
        auto widget = countWidget();
        if (c.disabled) widget = widget.contentMarginsDisabled();
        // The placeholder has count 0, so its box fills the content area left after margins, while
        // the tree itself stays 170 by 170.
        auto tree = layoutEntry(widget, widget.placeholder({}), WidgetFamily::systemSmall, {170, 170}, services());
        EXPECT_EQ(tree.size, (Size{170, 170}));
        ASSERT_TRUE(boxFrame(tree.root));
        EXPECT_EQ(*boxFrame(tree.root), c.expected);
    }
}

}  // namespace

/*
 * Builds the two widgets the widgetkit tests drive: a static one fed by CountProvider and an
 * intent-configured one fed by ColorProvider, both drawing entries with countView. Each provider
 * writes the context, and for ColorProvider the intent, of its latest call into a ProviderLog held
 * by shared pointer. Because copies share that log, a test keeps the provider it passed by value
 * and reads its log after the configuration has called its own copy. boxFrame pulls the first
 * colour node's frame out of a laid-out tree, so a test can check the size countView produced.
 */
#include "TestWidgets.h"

#include "platform/intentkit/ClassRegistry.h"
#include "platform/intentkit/INIntentDefinition.h"
#include "platform/viewkit/View.h"
#include "platform/widgetkit/WidgetEnvironment.h"

namespace widgetkit_test {

using namespace platform;

view::View countView(const CountEntry& entry) {
    // The count is captured by value, so the closure does not depend on the entry living on. The
    // family is read at layout time, so one view gives a different height per family: count 3 laid
    // out as systemMedium is 30 wide and 20 high.
    return view::EnvironmentReader([count = entry.count](const view::Environment& environment) {
        // An unframed box takes all the space offered, which is what lets the margin tests measure
        // the content area with the count-0 placeholder.
        if (count == 0) return view::ColorView(Color(1, 0, 0));
        // The height is the family's enum value plus one, times ten, so it follows the order of
        // the family enum.
        double height = 10.0 * (1 + static_cast<int>(environment.value<WidgetFamilyKey>()));
        return view::ColorView(Color(1, 0, 0)).frame(10.0 * count, height);
    });
}

std::optional<Rect> boxFrame(const view::RenderNode& node) {
    // Depth-first, a node before its children, stopping at the first colour node found.
    if (node.kind == view::RenderNodeKind::color) return node.frame;
    for (const auto& child : node.children)
        if (auto frame = boxFrame(child)) return frame;
    return std::nullopt;
}

CountEntry CountProvider::placeholder(const TimelineProviderContext& context) const {
    // Every entry point overwrites the logged context, so the log holds only the latest call's.
    log->context = context;
    return placeholderEntry;
}

void CountProvider::getSnapshot(const TimelineProviderContext& context, const SnapshotCompletion& completion) const {
    log->context = context;
    // Each call gets a new entry whose count is one more than the last: with completions 3 the
    // counts are 1, 2, 3, so a test can tell which answer was kept.
    for (int i = 0; i < completions; ++i) completion(CountEntry{snapshotEntry.date, snapshotEntry.count + i});
}

void CountProvider::getTimeline(const TimelineProviderContext& context, const TimelineCompletion& completion) const {
    log->context = context;
    for (int i = 0; i < completions; ++i) {
        auto answer = timeline;
        // Only the first answer carries the entries; later ones keep the policy but are empty, so
        // keeping a later answer would show as an empty timeline.
        if (i > 0) answer.entries.clear();
        completion(answer);
    }
}

void registerColorIntent() {
    ClassRegistry::registerClass<ColorOption, INObject>();
    ClassRegistry::registerClass<ColorIntent, INIntent>();
    // Gives the intent one parameter, "color", typed by the option's class name.
    INIntentDefinitions::add({ColorIntent::kClassName, {{"color", ColorOption::kClassName, {}, {}}}});
}

namespace {

std::optional<std::string> chosen(const std::shared_ptr<ColorIntent>& configuration) {
    auto option = std::dynamic_pointer_cast<ColorOption>(configuration->valueForParameter("color"));
    // The cast is null both when the parameter is unset and when it holds another type; either way
    // the entry gets "none".
    if (!option) return "none";
    return option->identifier();
}

}  // namespace

CountEntry ColorProvider::placeholder(const TimelineProviderContext& context) const {
    log->context = context;
    // Count 0, so the placeholder's box fills whatever it is offered.
    return {Date(0), 0, std::nullopt};
}

void ColorProvider::getSnapshot(const std::shared_ptr<ColorIntent>& configuration, const TimelineProviderContext& context,
                                const SnapshotCompletion& completion) const {
    log->context = context;
    log->configuration = configuration;
    // Snapshot and timeline entries use distinct dates and counts (60/1, then 120/2 and 180/3), so
    // a test can tell which call made an entry.
    completion({Date(60), 1, chosen(configuration)});
}

void ColorProvider::getTimeline(const std::shared_ptr<ColorIntent>& configuration, const TimelineProviderContext& context,
                                const TimelineCompletion& completion) const {
    log->context = context;
    log->configuration = configuration;
    completion({{{Date(120), 2, chosen(configuration)}, {Date(180), 3, chosen(configuration)}},
                TimelineReloadPolicy::atEnd()});
}

WidgetConfiguration countWidget(CountProvider provider) {
    // The provider is moved in, but its log pointer still reaches the caller's ProviderLog.
    return StaticConfiguration("CountWidget", std::move(provider), countView)
        .configurationDisplayName("Count")
        .description("Counts.")
        .supportedFamilies({WidgetFamily::systemSmall, WidgetFamily::systemMedium});
}

WidgetConfiguration colorWidget(ColorProvider provider) {
    return IntentConfiguration("Color Widget", std::move(provider), countView)
        .configurationDisplayName("Color")
        .description("Colours.")
        .supportedFamilies({WidgetFamily::systemLarge, WidgetFamily::systemMedium})
        .contentMarginsDisabled();
}

}  // namespace widgetkit_test

#pragma once

#include "platform/intentkit/INIntent.h"
#include "platform/intentkit/INObject.h"
#include "platform/viewkit/RenderTree.h"
#include "platform/widgetkit/TimelineProvider.h"
#include "platform/widgetkit/WidgetConfiguration.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace widgetkit_test {

// An entry of the test widgets; `option` is the configuration's choice.
struct CountEntry {
    CountEntry(platform::Date date = {}, int count = 0, std::optional<std::string> option = std::nullopt)
        : date(date), count(count), option(std::move(option)) {}

    platform::Date date;
    int count = 0;
    std::optional<std::string> option;
};

// The view of an entry: a red box `count` × 10 points wide and 10 points
// high per step of the family (small 10, medium 20, large 30), so that a
// laid-out tree shows which entry and which family it was made for. A count
// of 0 fills whatever it is offered.
platform::view::View countView(const CountEntry& entry);
// The frame of the first colour node of a tree; none when it has none.
std::optional<platform::Rect> boxFrame(const platform::view::RenderNode& node);

// What the providers were last asked with.
struct ProviderLog {
    std::optional<platform::TimelineProviderContext> context;
    std::shared_ptr<platform::INIntent> configuration;
};

// A static provider answering whatever the test set, each completion called
// `completions` times.
class CountProvider : public platform::TimelineProvider<CountEntry> {
public:
    CountEntry placeholderEntry{platform::Date(0), 0};
    CountEntry snapshotEntry{platform::Date(60), 1};
    platform::Timeline<CountEntry> timeline{{{platform::Date(120), 2}}, platform::TimelineReloadPolicy::never()};
    int completions = 1;
    std::shared_ptr<ProviderLog> log = std::make_shared<ProviderLog>();

    CountEntry placeholder(const platform::TimelineProviderContext& context) const override;
    void getSnapshot(const platform::TimelineProviderContext& context, const SnapshotCompletion& completion) const override;
    void getTimeline(const platform::TimelineProviderContext& context, const TimelineCompletion& completion) const override;
};

// The option of TestColorIntent's "color" parameter.
class ColorOption : public platform::INObject {
public:
    static constexpr const char* kClassName = "TestColorOption";
    static std::shared_ptr<ColorOption> init() { return make<ColorOption>(std::nullopt, "", std::nullopt); }
    static std::shared_ptr<ColorOption> initWithCoder(platform::Coder& coder) { return makeDecoded<ColorOption>(coder); }
    static bool supportsSecureCoding() { return true; }
    std::string className() const override { return kClassName; }
};

class ColorIntent : public platform::INIntent {
public:
    static constexpr const char* kClassName = "TestColorIntent";
    static std::shared_ptr<ColorIntent> init() { return std::make_shared<ColorIntent>(); }
    std::string className() const override { return kClassName; }
};

// Registers both classes and the intent's definition with its one parameter "color".
void registerColorIntent();

// Puts the chosen colour's identifier into every entry; "none" when no colour is chosen.
class ColorProvider : public platform::IntentTimelineProvider<CountEntry, ColorIntent> {
public:
    std::shared_ptr<ProviderLog> log = std::make_shared<ProviderLog>();

    CountEntry placeholder(const platform::TimelineProviderContext& context) const override;
    void getSnapshot(const std::shared_ptr<ColorIntent>& configuration, const platform::TimelineProviderContext& context,
                     const SnapshotCompletion& completion) const override;
    void getTimeline(const std::shared_ptr<ColorIntent>& configuration, const platform::TimelineProviderContext& context,
                     const TimelineCompletion& completion) const override;
};

platform::WidgetConfiguration countWidget(CountProvider provider = {});
platform::WidgetConfiguration colorWidget(ColorProvider provider = {});

}  // namespace widgetkit_test

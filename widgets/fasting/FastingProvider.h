#pragma once

#include "widgets/fasting/FastingEntry.h"

#include "platform/widgetkit/TimelineProvider.h"

namespace vimo {

// While a fast or a feeding window runs, one entry a minute so that the line
// advances without the program running; otherwise one entry.
class FastingProvider : public platform::TimelineProvider<FastingEntry> {
public:
    FastingEntry placeholder(const platform::TimelineProviderContext& context) const override;
    void getSnapshot(const platform::TimelineProviderContext& context,
                     const SnapshotCompletion& completion) const override;
    void getTimeline(const platform::TimelineProviderContext& context,
                     const TimelineCompletion& completion) const override;

    // Without data or without a fast: one entry now, no data, and no reload
    // until the host app reloads the widgets (it does when a fast starts).
    static platform::Timeline<FastingEntry> makeTimeline(const std::optional<FourCirclesWidgetData>& data);
};

}  // namespace vimo

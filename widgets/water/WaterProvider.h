#pragma once

#include "widgets/water/WaterEntry.h"

#include "platform/widgetkit/TimelineProvider.h"

namespace vimo {

// One entry a day: the host is sent back at the start of tomorrow, or
// whenever the host app reloads the widgets after a portion was added.
class WaterProvider : public platform::TimelineProvider<WaterEntry> {
public:
    WaterEntry placeholder(const platform::TimelineProviderContext& context) const override;
    void getSnapshot(const platform::TimelineProviderContext& context,
                     const SnapshotCompletion& completion) const override;
    void getTimeline(const platform::TimelineProviderContext& context,
                     const TimelineCompletion& completion) const override;
};

}  // namespace vimo

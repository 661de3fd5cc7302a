#pragma once

#include "widgets/fourcircles/FourCirclesEntry.h"

#include "platform/widgetkit/TimelineProvider.h"

#include <optional>

namespace vimo {

// Every request reads the settings and the store afresh; nothing is kept
// between requests.
class FourCirclesProvider : public platform::TimelineProvider<FourCirclesEntry> {
public:
    // Now, without data.
    FourCirclesEntry placeholder(const platform::TimelineProviderContext& context) const override;
    // Now, with the record as built: not stamped, no fasting progress.
    void getSnapshot(const platform::TimelineProviderContext& context,
                     const SnapshotCompletion& completion) const override;
    void getTimeline(const platform::TimelineProviderContext& context,
                     const TimelineCompletion& completion) const override;

    // Without data one entry and no reload until the host app asks; without a
    // fast one entry and a reload at the start of tomorrow; with one, the
    // per-minute fasting timeline.
    static platform::Timeline<FourCirclesEntry> makeTimeline(const std::optional<FourCirclesWidgetData>& data);
};

}  // namespace vimo

#pragma once

#include "widgets/onecircle/OneCircleEntry.h"

#include "intents/OneCircleWidgetIntent.h"

#include "platform/widgetkit/TimelineProvider.h"

#include <memory>
#include <optional>

namespace vimo {

// The one-circle widget's provider. Every request reads the settings and the
// store afresh; nothing is kept between requests.
class Provider : public platform::IntentTimelineProvider<OneCircleEntry, OneCircleWidgetIntent> {
public:
    // Now, without data, with a configuration that has no option chosen.
    OneCircleEntry placeholder(const platform::TimelineProviderContext& context) const override;
    // Now, with the record as built: not stamped, no fasting progress.
    void getSnapshot(const std::shared_ptr<OneCircleWidgetIntent>& configuration,
                     const platform::TimelineProviderContext& context,
                     const SnapshotCompletion& completion) const override;
    void getTimeline(const std::shared_ptr<OneCircleWidgetIntent>& configuration,
                     const platform::TimelineProviderContext& context,
                     const TimelineCompletion& completion) const override;

    // The per-minute fasting timeline for the fasting option while there is a
    // fast; otherwise one entry with the record as it is. Either way the host
    // comes back by the start of tomorrow at the latest.
    static platform::Timeline<OneCircleEntry> makeTimeline(const std::optional<FourCirclesWidgetData>& data,
                                                           const std::shared_ptr<OneCircleWidgetIntent>& configuration);
};

}  // namespace vimo

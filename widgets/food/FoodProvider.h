#pragma once

#include "widgets/food/FoodEntry.h"

#include "intents/FoodListTypeIntent.h"

#include "platform/widgetkit/TimelineProvider.h"

#include <memory>

namespace vimo {

// The food widget's entries: one entry of freshly built lists, reloaded at
// the start of tomorrow. The configuration is passed through to the view
// and never changes what is loaded.
class FoodProvider : public platform::IntentTimelineProvider<FoodEntry, FoodListTypeIntent> {
public:
    // Five sample rows in both lists, no emoji line, no option chosen.
    FoodEntry placeholder(const platform::TimelineProviderContext& context) const override;
    void getSnapshot(const std::shared_ptr<FoodListTypeIntent>& configuration,
                     const platform::TimelineProviderContext& context,
                     const SnapshotCompletion& completion) const override;
    void getTimeline(const std::shared_ptr<FoodListTypeIntent>& configuration,
                     const platform::TimelineProviderContext& context,
                     const TimelineCompletion& completion) const override;
};

}  // namespace vimo

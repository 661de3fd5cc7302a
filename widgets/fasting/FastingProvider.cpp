#include "widgets/fasting/FastingProvider.h"

#include "widgets/common/FastingTimeline.h"

#include "widgetdata/Settings.h"
#include "widgetdata/WidgetDataStore.h"

namespace vimo {
namespace {

// A fresh store is built on each call, so every snapshot and timeline request reads the data
// again.
std::optional<FourCirclesWidgetData> loadData() {
    WidgetDataStore store(Settings::init());
    return store.makeFourCirclesData();
}

}  // namespace

FastingEntry FastingProvider::placeholder(const platform::TimelineProviderContext&) const {
    return FastingEntry{platform::Date::now(), std::nullopt};
}

void FastingProvider::getSnapshot(const platform::TimelineProviderContext&,
                                  const SnapshotCompletion& completion) const {
    std::optional<FourCirclesWidgetData> data = loadData();
    // Unlike makeTimeline, the snapshot keeps the data even when no fast is recorded.
    completion(FastingEntry{platform::Date::now(), std::move(data)});
}

void FastingProvider::getTimeline(const platform::TimelineProviderContext&,
                                  const TimelineCompletion& completion) const {
    completion(makeTimeline(loadData()));
}

platform::Timeline<FastingEntry> FastingProvider::makeTimeline(const std::optional<FourCirclesWidgetData>& data) {
    // The fastingData check is what stops perMinuteFastingTimeline from ever receiving data
    // without a fast.
    if (!data || !data->fastingData)
        return {{FastingEntry{platform::Date::now(), std::nullopt}}, platform::TimelineReloadPolicy::never()};
    // The start of tomorrow is worked out after the entries are made.
    return perMinuteFastingTimeline<FastingEntry>(*data, std::nullopt,
                                                  [](platform::Date date, FourCirclesWidgetData stamped) {
                                                      // Each entry holds the data stamped for its own
                                                      // minute.
                                                      return FastingEntry{date, std::move(stamped)};
                                                  });
}

}  // namespace vimo

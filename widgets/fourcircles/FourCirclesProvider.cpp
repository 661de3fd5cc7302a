/*
 * Supplies the four-circles widget's entries. Each request builds a fresh store from new settings
 * to read the current record, and makeTimeline shapes the timeline by whether a record and a fast
 * exist.
 */
#include "widgets/fourcircles/FourCirclesProvider.h"

#include "widgets/common/FastingTimeline.h"

#include "widgetdata/Settings.h"
#include "widgetdata/WidgetDataStore.h"

namespace vimo {

using platform::Date;
using platform::TimelineReloadPolicy;

namespace {

std::optional<FourCirclesWidgetData> loadData() {
    WidgetDataStore store(Settings::init());
    return store.makeFourCirclesData();
}

}  // namespace

FourCirclesEntry FourCirclesProvider::placeholder(const platform::TimelineProviderContext&) const {
    return {Date::now(), std::nullopt};
}

void FourCirclesProvider::getSnapshot(const platform::TimelineProviderContext&,
                                      const SnapshotCompletion& completion) const {
    std::optional<FourCirclesWidgetData> data = loadData();
    completion({Date::now(), std::move(data)});
}

void FourCirclesProvider::getTimeline(const platform::TimelineProviderContext&,
                                      const TimelineCompletion& completion) const {
    completion(makeTimeline(loadData()));
}

platform::Timeline<FourCirclesEntry> FourCirclesProvider::makeTimeline(
    const std::optional<FourCirclesWidgetData>& data) {
    // With no record there is one empty entry, and the timeline never reloads by itself.
    if (!data) return {{{Date::now(), std::nullopt}}, TimelineReloadPolicy::never()};
    const Date tomorrow = startOfTomorrow();
    // Without a fast there is one entry, reloaded at the start of tomorrow.
    if (!data->fastingData) return {{{Date::now(), data}}, TimelineReloadPolicy::after(tomorrow)};
    // perMinuteFastingTimeline builds the entries up to tomorrow, and the lambda wraps each date
    // and stamped record it yields into an entry.
    return perMinuteFastingTimeline<FourCirclesEntry>(
        *data, tomorrow, [](Date date, FourCirclesWidgetData stamped) { return FourCirclesEntry{date, std::move(stamped)}; });
}

}  // namespace vimo

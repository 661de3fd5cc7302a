#include "widgets/water/WaterProvider.h"

#include "widgetdata/DateHelpers.h"
#include "widgetdata/Settings.h"
#include "widgetdata/WidgetDataStore.h"

namespace vimo {
namespace {

// The settings file is read afresh for every request, so a goal or unit the
// user just changed shows at the next reload.
std::optional<FourCirclesWidgetData> loadData() {
    WidgetDataStore store(Settings::init());
    return store.makeFourCirclesData();
}

}  // namespace

WaterEntry WaterProvider::placeholder(const platform::TimelineProviderContext&) const {
    return WaterEntry{platform::Date::now(), std::nullopt};
}

void WaterProvider::getSnapshot(const platform::TimelineProviderContext&, const SnapshotCompletion& completion) const {
    std::optional<FourCirclesWidgetData> data = loadData();
    completion(WaterEntry{platform::Date::now(), std::move(data)});
}

void WaterProvider::getTimeline(const platform::TimelineProviderContext&, const TimelineCompletion& completion) const {
    std::optional<FourCirclesWidgetData> data = loadData();
    platform::Timeline<WaterEntry> timeline{{WaterEntry{platform::Date::now(), std::move(data)}},
                                            platform::TimelineReloadPolicy::after(
                                                startOfDay(nextDay(platform::Date::now())))};
    completion(std::move(timeline));
}

}  // namespace vimo

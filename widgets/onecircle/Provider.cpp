/*
 * Supplies one-circle entries to the host. Each request loads a fresh record from the settings and
 * the store. The snapshot pairs it with the current time and configuration. The timeline goes
 * through makeTimeline, which switches to per-minute entries only when the fasting option is
 * chosen and a fast exists.
 */
#include "widgets/onecircle/Provider.h"

#include "widgets/common/FastingTimeline.h"
#include "widgets/onecircle/OneCircleState.h"

#include "widgetdata/Settings.h"
#include "widgetdata/WidgetDataStore.h"

namespace vimo {

using platform::Date;
using platform::TimelineReloadPolicy;

namespace {

std::optional<FourCirclesWidgetData> loadData() {
    // A new store on freshly read settings each time, so a change made in the app shows at the
    // next request.
    WidgetDataStore store(Settings::init());
    return store.makeFourCirclesData();
}

bool showsFasting(const std::shared_ptr<OneCircleWidgetIntent>& configuration) {
    // A missing configuration, type or identifier counts as not fasting.
    if (!configuration || !configuration->type()) return false;
    const std::optional<std::string>& identifier = configuration->type()->identifier();
    // True only when the identifier parses exactly as the fasting option.
    return identifier && makeOneCircleState(*identifier) == OneCircleState::fasting;
}

}  // namespace

OneCircleEntry Provider::placeholder(const platform::TimelineProviderContext&) const {
    // The placeholder carries a fresh intent with no option, so the entry view falls back to
    // carbs.
    return {Date::now(), std::nullopt, OneCircleWidgetIntent::init()};
}

void Provider::getSnapshot(const std::shared_ptr<OneCircleWidgetIntent>& configuration,
                           const platform::TimelineProviderContext&, const SnapshotCompletion& completion) const {
    std::optional<FourCirclesWidgetData> data = loadData();
    completion({Date::now(), std::move(data), configuration});
}

void Provider::getTimeline(const std::shared_ptr<OneCircleWidgetIntent>& configuration,
                           const platform::TimelineProviderContext&, const TimelineCompletion& completion) const {
    completion(makeTimeline(loadData(), configuration));
}

platform::Timeline<OneCircleEntry> Provider::makeTimeline(const std::optional<FourCirclesWidgetData>& data,
                                                          const std::shared_ptr<OneCircleWidgetIntent>& configuration) {
    const Date tomorrow = startOfTomorrow();
    // A fasting choice without a fast, or any other choice, falls through to a single entry.
    if (showsFasting(configuration) && data && data->fastingData) {
        return perMinuteFastingTimeline<OneCircleEntry>(*data, tomorrow,
                                                        [&](Date date, FourCirclesWidgetData stamped) {
                                                            // Each stamped copy of the record becomes an entry
                                                            // that shares the same configuration.
                                                            return OneCircleEntry{date, std::move(stamped), configuration};
                                                        });
    }
    // One entry for now, with a reload at the start of tomorrow; at 22:30 the host comes back at
    // 00:00.
    return {{{Date::now(), data, configuration}}, TimelineReloadPolicy::after(tomorrow)};
}

}  // namespace vimo

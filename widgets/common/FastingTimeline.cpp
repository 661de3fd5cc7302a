/*
 * Builds the timeline the widget host plays without the program running: copies of the record,
 * each stamped with its minute and with its fasting progress worked out for then, plus one entry
 * at the fast's end. It also picks the reload moment from the end, the next midnight and the last
 * minute entry. A record without a fast takes the short path with one unchanged entry.
 */
#include "widgets/common/FastingTimeline.h"

#include "widgetdata/DateHelpers.h"

#include <algorithm>

namespace vimo {

using platform::Date;
using platform::TimelineReloadPolicy;

Date startOfTomorrow() { return startOfDay(nextDay(Date::now())); }

FastingTimeline perMinuteFastingTimeline(const FourCirclesWidgetData& data, std::optional<Date> tomorrow) {
    FastingTimeline timeline;
    if (!data.fastingData) {
        timeline.entries.push_back({Date::now(), data});
        timeline.policy = TimelineReloadPolicy::after(tomorrow ? *tomorrow : startOfTomorrow());
        return timeline;
    }

    const Date end = data.fastingData->endDate;
    Date t = Date::now();
    // A do-while, so the entry at now exists even when the end has already passed. For example,
    // with the end 90 s ahead, entries are made at now and now+60, the loop stops at now+120, and
    // the end entry follows at now+90.
    do {
        timeline.entries.push_back({t, data.updatedForDate(t)});
        t = t.addingTimeInterval(kFastingTimelineStep);
    } while (end > t && timeline.entries.size() < kFastingTimelineMinuteEntries);

    const Date lastMinute = timeline.entries.back().date;
    if (end > lastMinute) timeline.entries.push_back({end, data.updatedForDate(end)});

    const Date startOfNextDay = tomorrow ? *tomorrow : startOfTomorrow();
    // The clock is read again: a fast that ended while the entries were made
    // waits for tomorrow.
    if (end > Date::now())
        timeline.policy = TimelineReloadPolicy::after(std::min({end, startOfNextDay, lastMinute}));
    else
        timeline.policy = TimelineReloadPolicy::after(startOfNextDay);
    return timeline;
}

}  // namespace vimo

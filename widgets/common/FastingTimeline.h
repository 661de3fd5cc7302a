#pragma once

#include "widgetdata/FourCirclesWidgetData.h"

#include "platform/foundation/Date.h"
#include "platform/widgetkit/Timeline.h"
#include "platform/widgetkit/TimelineReloadPolicy.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace vimo {

// While a fast or a feeding window runs, the widget host gets one entry a
// minute, each with the progress of its own minute, so that the rings and
// lines advance without the program running.
inline constexpr std::size_t kFastingTimelineMinuteEntries = 30;
inline constexpr double kFastingTimelineStep = 60;

// Midnight at the start of the day after now, in the current calendar and zone.
platform::Date startOfTomorrow();

struct FastingTimelineEntry {
    platform::Date date;
    // The record stamped with `date`, its fasting progress worked out for then.
    FourCirclesWidgetData data;
};

struct FastingTimeline {
    std::vector<FastingTimelineEntry> entries;
    platform::TimelineReloadPolicy policy = platform::TimelineReloadPolicy::atEnd();
};

// Entries from now, a minute apart, while the fast's end E lies after the next
// one (30 at most, the first one always), then one at E when E lies after the
// last of them; the host comes back at the earliest of E, the start of
// tomorrow and the last per-minute entry while E is ahead, else at the start
// of tomorrow. `tomorrow` is that start when the caller worked it out before
// the entries; none works it out after them.
//
// A record without a fast gets one entry now, the record unchanged, and a
// reload at the start of tomorrow; the widgets decide that case themselves.
FastingTimeline perMinuteFastingTimeline(const FourCirclesWidgetData& data,
                                         std::optional<platform::Date> tomorrow = std::nullopt);

// The same timeline with the widget's own entries: makeEntry(date, data).
template <class Entry, class MakeEntry>
platform::Timeline<Entry> perMinuteFastingTimeline(const FourCirclesWidgetData& data,
                                                   std::optional<platform::Date> tomorrow, MakeEntry makeEntry) {
    FastingTimeline made = perMinuteFastingTimeline(data, tomorrow);
    platform::Timeline<Entry> timeline{{}, made.policy};
    timeline.entries.reserve(made.entries.size());
    for (FastingTimelineEntry& entry : made.entries)
        timeline.entries.push_back(makeEntry(entry.date, std::move(entry.data)));
    return timeline;
}

}  // namespace vimo

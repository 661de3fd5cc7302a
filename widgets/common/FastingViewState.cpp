/*
 * Turns an optional widget record into the small and medium fasting faces. A situation (none,
 * ended, fasting or feeding) is picked first, and each case is then filled with localized texts,
 * timer dates and progress. Texts use the app's language and locale rather than the device's.
 * Remaining versus extra time is judged at the record's date, or the clock when it has none, while
 * the medium ended face also reads the clock for the time since the end. Each call rebuilds every
 * string.
 */
#include "widgets/common/FastingViewState.h"

#include "widgets/common/FastingDateText.h"

#include "widgetdata/Localization.h"
#include "widgetdata/NumberConversion.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateComponentsFormatter.h"
#include "platform/foundation/Format.h"

#include <cmath>

namespace vimo {
namespace {

enum class Situation { none, ended, fasting, feeding };

// A feeding window is recorded as an ended fast too, so it is asked first.
Situation situationOf(const std::optional<FourCirclesWidgetData>& data) {
    if (!data || !data->fastingData) return Situation::none;
    if (data->fastingData->isFeeding) return Situation::feeding;
    return data->fastingData->isEnded ? Situation::ended : Situation::fasting;
}

std::string localized(const char* key) { return localizedString(key, std::nullopt, appLanguageCode()); }

// Called only in the fasting and feeding cases, where fastingData is present. Before the end it
// reads "remaining"; a reference at or past the end, equality included, reads "extra time".
std::string remainingText(const FourCirclesWidgetData& data) {
    platform::Date reference = data.date.value_or(platform::Date::now());
    return localized(reference < data.fastingData->endDate ? "fasting.widget.label.remaining"
                                                            : "fasting.widget.label.extraTime");
}

// One second past the end, so that the timer reads 0:00 only after the end has passed.
platform::Date remainingTimerDate(const FastingData& fast) { return fast.endDate.addingTimeInterval(1); }

// Formats the span between the two dates with abbreviated units in the app's locale; an empty
// string when the formatter gives nothing.
std::string durationText(platform::Date from, platform::Date to) {
    platform::Calendar calendar = platform::Calendar::current();
    calendar.setLocale(appLocale());
    platform::DateComponentsFormatter formatter;
    formatter.setCalendar(std::move(calendar));
    formatter.setAllowedUnits(112);  // day, hour, minute
    formatter.setUnitsStyle(platform::DateComponentsFormatter::UnitsStyle::abbreviated);
    return formatter.string(from, to).value_or("");
}

// Reads the format from the plural table, then fills in the count with the app's locale, so the
// unit word agrees with the number.
std::string hoursText(const char* key, int64_t hours) {
    std::string format = localizedString(key, "StringPlurals", appLanguageCode());
    return platform::localizedFormat(appLocale().identifier(), format, {hours});
}

// The whole percent started, so that a fast just past 45 % reads 46 %.
std::string percentText(const FastingData& fast, const char* kindKey) {
    // An absolutePercent of 0.4512 gives 45.12, rounded up to 46; exactly 0.5 gives 50 and stays
    // 50.
    int64_t percent = truncatedInteger(std::ceil(fast.absolutePercent * 100));
    return std::to_string(percent) + "% " + localized("fasting.widget.label.suffixOF") + " " +
           hoursText("short hours count", fast.goal) + " " + localized(kindKey);
}

// The medium ended face: start and end lines with day words relative to the entry date, a
// time-since line, the last fast's length and the start link.
FastingBigViewState::ended bigEndedState(platform::Date entryDate, const FastingData& fast) {
    FastingBigViewState::ended state;
    state.lastFastStartedText =
        localized("fasting.last.started.title") + " " + fastingDateText(fast.startDate, fast.startOffset, entryDate);
    state.lastFastEndedText =
        localized("fasting.widget.label.ended") + " " + fastingDateText(fast.endDate, fast.endOffset, entryDate);
    // The clock, not the entry date: how long ago the fast ended right now.
    platform::Date now = platform::Date::now();
    // Whole hours, truncated: 47 h 59 min counts as 47 and still gets the timer. A negative span,
    // with the end ahead of the clock, also takes the timer branch.
    int64_t hoursSinceEnd = truncatedInteger(now.timeIntervalSince(fast.endDate) / 3600);
    std::string elapsed = localized("fasting.widget.label.elapsed");
    if (hoursSinceEnd <= 47) {
        // A live timer from the end follows the text.
        state.sinceLastFastText = elapsed + " ";
        state.sinceLastFastDate = fast.endDate;
    } else {
        state.sinceLastFastText = elapsed + " " + durationText(fast.endDate, now);
    }
    state.lastFastDurationText =
        localized("fasting.widgets14.label.previousFast") + " " + durationText(fast.startDate, fast.endDate);
    state.linkText = localized("fasting.widget.button.startAFast");
    return state;
}

}  // namespace

// The none case needs no data. The other cases dereference fastingData, which situationOf has
// shown is present. The ended case counts up from the end. Fasting and feeding differ only in
// their case type: both count up from the start and down to a second past the end.
FastingSmallViewState fastingSmallViewState(const std::optional<FourCirclesWidgetData>& data) {
    Situation situation = situationOf(data);
    if (situation == Situation::none) {
        return {FastingSmallViewState::none{localized("fasting.widgets14.label.no.fasts"),
                                            localized("fasting.widget.label.startTrackFast")}};
    }
    const FastingData& fast = *data->fastingData;
    if (situation == Situation::ended) {
        return {FastingSmallViewState::ended{
            localized("fasting.widgets14.label.headline.sinceLastFast"), fast.endDate,
            localized("fasting.widgets14.label.previousFast") + "\n" + durationText(fast.startDate, fast.endDate)}};
    }
    std::string elapsed = localized("fasting.widget.label.elapsed");
    if (situation == Situation::feeding) {
        return {FastingSmallViewState::feeding{elapsed, fast.startDate, remainingText(*data),
                                               remainingTimerDate(fast), fast.percent}};
    }
    return {FastingSmallViewState::fasting{elapsed, fast.startDate, remainingText(*data), remainingTimerDate(fast),
                                           fast.percent}};
}

// Feeding and fasting differ in title key, percent suffix and link: a feeding window links to
// starting a fast, and a running fast links to ending it.
FastingBigViewState fastingBigViewState(platform::Date entryDate, const std::optional<FourCirclesWidgetData>& data) {
    Situation situation = situationOf(data);
    if (situation == Situation::none) {
        return {FastingBigViewState::none{localized("fasting.widgets14.label.no.fasts"),
                                          localized("fasting.widget.label.startTrackFast"),
                                          localized("fasting.widget.button.startAFast")}};
    }
    const FastingData& fast = *data->fastingData;
    if (situation == Situation::ended) return {bigEndedState(entryDate, fast)};
    // In a feeding window the goal is the window's length.
    std::string hours = hoursText("hours count", fast.goal);
    std::string elapsed = localized("fasting.widget.label.elapsed");
    std::string now = localized("fasting.widget.label.now");
    if (situation == Situation::feeding) {
        return {FastingBigViewState::feeding{
            now + " " + localized("fasting.widget.label.feeding") + " " + hours, remainingText(*data),
            remainingTimerDate(fast), fast.percent, elapsed, fast.startDate,
            percentText(fast, "fasting.widgets14.label.feedingWindow"),
            localized("fasting.widget.button.startAFast")}};
    }
    return {FastingBigViewState::fasting{now + " " + localized("fasting.widget.title") + " " + hours,
                                         remainingText(*data), remainingTimerDate(fast), fast.percent, elapsed,
                                         fast.startDate, percentText(fast, "fasting.widgets14.label.fast"),
                                         localized("fasting.widget.button.endFast")}};
}

}  // namespace vimo

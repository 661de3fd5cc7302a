/*
 * Derives the fasting line's and ring's states, percentages and labels from optional four-circle
 * widget data. The percentages and labels need only the fasting data. The states also need the
 * fasting widget setting to be on, which shownFast checks. Absent data gives 0, none or an empty
 * text.
 */
#include "widgets/common/FastingTexts.h"

#include "widgetdata/Localization.h"

#include "platform/foundation/Format.h"

namespace vimo {
namespace {

std::string localized(const char* key) { return localizedString(key, std::nullopt, appLanguageCode()); }

const FastingData* shownFast(const std::optional<FourCirclesWidgetData>& data) {
    if (!data || !data->settings.isFastingWidgetOn || !data->fastingData) return nullptr;
    return &*data->fastingData;
}

}  // namespace

// Unlike the states, this ignores the fasting widget setting.
double fastingPercent(const std::optional<FourCirclesWidgetData>& data) {
    if (!data || !data->fastingData) return 0;
    return data->fastingData->percent;
}

double fastingLinePercent(const std::optional<FourCirclesWidgetData>& data) { return fastingPercent(data); }

double fastingRingPercent(const std::optional<FourCirclesWidgetData>& data) { return fastingPercent(data); }

FastingCircleState fastingLineState(const std::optional<FourCirclesWidgetData>& data) {
    const FastingData* fast = shownFast(data);
    if (!fast) return FastingCircleState::none;
    return fast->isFeeding ? FastingCircleState::feeding : FastingCircleState::fasting;
}

FastingCircleState fastingRingState(const std::optional<FourCirclesWidgetData>& data) {
    const FastingData* fast = shownFast(data);
    if (!fast) return FastingCircleState::none;
    if (fast->isFeeding) return FastingCircleState::feeding;
    // An ended fast outside a feeding window shows nothing on the ring, while the line still shows
    // it as fasting.
    return fast->isEnded ? FastingCircleState::none : FastingCircleState::fasting;
}

std::string fastingLineLabel(const std::optional<FourCirclesWidgetData>& data) {
    if (!data || !data->fastingData) return "";
    const FastingData& fast = *data->fastingData;
    // After an ended fast with no feeding window the label counts the time since the last fast;
    // otherwise it compares a reference time with the end date.
    if (fast.isEnded && !fast.isFeeding) return localized("fasting.widgets14.label.sinceLastFast");
    // The data's date is used when set; otherwise the current time is used.
    platform::Date reference = data->date.value_or(platform::Date::now());
    return localized(reference < fast.endDate ? "fasting.widgets14.label.remaining"
                                              : "fasting.widgets14.label.extraTime");
}

std::string fastingGoalHoursText(const std::optional<FourCirclesWidgetData>& data) {
    // A goal of 0 or less gives no text.
    if (!data || !data->fastingData || data->fastingData->goal <= 0) return "";
    std::string format = localizedString("hours count", "StringPlurals", appLanguageCode());
    // The plural format picks the form that fits the goal's count, written in the app's locale.
    return platform::localizedFormat(appLocale().identifier(), format, {data->fastingData->goal});
}

}  // namespace vimo

#include "widgetdata/FourCirclesWidgetData.h"

namespace vimo {

FourCirclesWidgetData FourCirclesWidgetData::updatedForDate(platform::Date t) const
{
    FourCirclesWidgetData copy = *this;
    copy.date = t;
    if (!copy.fastingData)
        return copy;

    FastingData& fasting = *copy.fastingData;
    double progress = 0;
    // An ended fast keeps no running progress; a feeding window does, even
    // long after it closed (then above 1).
    bool running = !fasting.isEnded || fasting.isFeeding;
    if (fasting.endDate >= fasting.startDate && running && fasting.startDate <= t) {
        double length = fasting.endDate.timeIntervalSince(fasting.startDate);
        progress = length > 0 ? t.timeIntervalSince(fasting.startDate) / length : 0;
    }
    fasting.absolutePercent = progress;
    fasting.percent = progress > 1 ? 1 : progress;
    return copy;
}

}  // namespace vimo

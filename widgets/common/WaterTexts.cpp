/*
 * Formats the water record's left and consumed amounts and their captions. The helpers read the
 * amounts, and amountText joins a fixed-point number to a unit word from MeasurementManagerSwift.
 * Each public text function picks the short unit words either by flag or by widget family.
 * Captions are looked up in the app's language. The cups caption fills a rounded count into a
 * localized format.
 */
#include "widgets/common/WaterTexts.h"

#include "widgetdata/Localization.h"
#include "widgetdata/MeasurementManagerSwift.h"
#include "widgetdata/NumberConversion.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/NumberFormatter.h"

#include <cmath>

namespace vimo {
namespace {

// Each lookup uses the app's language code, not the system's.
std::string localized(const char* key) { return localizedString(key, std::nullopt, appLanguageCode()); }

// Only systemSmall counts as short; every other family gets the full unit words.
bool isShortFamily(platform::WidgetFamily family) { return family == platform::WidgetFamily::systemSmall; }

double leftAmount(const FourCirclesWidgetData& data) {
    // fabs turns a passed goal into a positive overshoot: left −300 shows as 300, with "over" as
    // its caption.
    return data.waterData ? std::fabs(data.waterData->left) : 0;
}

double consumedAmount(const FourCirclesWidgetData& data) {
    // Goal 2000 and left −300 give 2300 drunk.
    return data.waterData ? data.waterData->goal - data.waterData->left : 0;
}

// The number part keeps a point and no grouping in every locale, so that it
// lines up with the unit words beside it.
std::string amountText(const FourCirclesWidgetData& data, double amount, bool isShort) {
    platform::NumberFormatter formatter;
    formatter.setNumberStyle(platform::NumberFormatter::Style::decimal);
    formatter.setLocale(appLocale());
    formatter.setDecimalSeparator(".");
    formatter.setUsesGroupingSeparator(false);
    // Together with the two lines above, 1234.56 prints as "1234.6", with no thousands separator.
    formatter.setMaximumFractionDigits(1);
    std::string number = formatter.string(amount).value_or("");
    WaterUnit unit = data.settings.waterUnit;
    // The unit text gets the amount too, so its wording can follow the number.
    std::string unitText = isShort ? MeasurementManagerSwift::shortWaterAmountText(unit, amount)
                                   : MeasurementManagerSwift::waterAmountText(unit, amount);
    return platform::format("%@ %@", {number, unitText});
}

}  // namespace

std::string waterLeftText(const std::optional<FourCirclesWidgetData>& data, bool isShort) {
    if (!data) return "";
    return amountText(*data, leftAmount(*data), isShort);
}

std::string waterLeftText(const std::optional<FourCirclesWidgetData>& data, platform::WidgetFamily family) {
    return waterLeftText(data, isShortFamily(family));
}

std::string waterConsumedText(const std::optional<FourCirclesWidgetData>& data, bool isShort) {
    if (!data) return "";
    return amountText(*data, consumedAmount(*data), isShort);
}

std::string waterConsumedText(const std::optional<FourCirclesWidgetData>& data, platform::WidgetFamily family) {
    return waterConsumedText(data, isShortFamily(family));
}

std::string waterLeftCaption(const std::optional<FourCirclesWidgetData>& data) {
    if (!data) return "";
    // Only a negative left counts as over; exactly 0 left still reads "left".
    if (data->waterData && data->waterData->left < 0) return localized("over");
    return localized("left");
}

std::string waterConsumedCaption(const std::optional<FourCirclesWidgetData>& data) {
    // Units other than cups, and also the no-data case, get the generic localized caption rather
    // than an empty string.
    if (!data || data->settings.waterUnit != WaterUnit::cups) return localized("waterConsumed");
    // Whole cups, halves away from zero, so that the word agrees with the number shown.
    int64_t cups = truncatedInteger(std::round(consumedAmount(*data)));
    // The format uses the current system locale's identifier, not appLocale. For example, 2.5 cups
    // rounds to 3.
    return platform::localizedFormat(platform::Locale::current().identifier(), localized("cupsConsumed"), {cups});
}

int64_t waterGoalPercent(const std::optional<FourCirclesWidgetData>& data) {
    if (!data || !data->waterData || data->waterData->goal == 0) return 0;
    const WaterData& water = *data->waterData;
    // fabs makes the result positive, and truncation drops any fraction: goal 2000 with left 500
    // gives 75; left −1000 gives 150.
    return truncatedInteger(std::fabs((water.goal - water.left) / water.goal * 100));
}

}  // namespace vimo

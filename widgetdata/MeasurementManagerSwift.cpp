/*
 * Builds water texts from the "Measurement" table in the user's language. The key is the unit's
 * stem, then ".short" or nothing, then " %d" or " %g" depending on whether the amount counts as
 * whole. The format is filled with the count in the locale of that language.
 */
#include "widgetdata/MeasurementManagerSwift.h"

#include "widgetdata/Localization.h"
#include "widgetdata/NumberConversion.h"

#include "platform/foundation/Format.h"

#include <cmath>
#include <optional>

namespace vimo {
namespace {

std::string amountText(WaterUnit unit, double amount, const std::string& suffix) {
    std::string stem;
    switch (unit) {
        case WaterUnit::milliliters: stem = "unit.ml"; break;
        case WaterUnit::ounces: stem = "unit.oz"; break;
        case WaterUnit::cups: stem = "unit.cup"; break;
        default: return "";
    }
    // ml counts whole millilitres; oz and cup count whole units only near one.
    std::optional<int64_t> wholeCount;
    // Millilitres always truncate, so 250.7 ml uses "unit.ml %d" with 250. For 2.95 oz the
    // rounding gives 3, within 0.1, so the key is "unit.oz %d" with 3. For 2.5 oz it is "unit.oz
    // %g" with 2.5.
    if (unit == WaterUnit::milliliters) {
        wholeCount = truncatedInteger(amount);
    } else if (double rounded = std::round(amount); std::fabs(amount - rounded) < 0.1) {
        wholeCount = truncatedInteger(rounded);
    }
    std::string key = stem + suffix + (wholeCount ? " %d" : " %g");
    std::optional<std::string> code = appLanguageCode();
    std::string format = localizedString(key, "Measurement", code);
    platform::Locale locale = code ? platform::Locale(*code) : platform::Locale::current();
    if (wholeCount) return platform::localizedFormat(locale.identifier(), format, {*wholeCount});
    return platform::localizedFormat(locale.identifier(), format, {amount});
}

}  // namespace

std::string MeasurementManagerSwift::shortWaterAmountText(WaterUnit unit, double amount) {
    return amountText(unit, amount, ".short");
}

std::string MeasurementManagerSwift::waterAmountText(WaterUnit unit, double amount) {
    return amountText(unit, amount, "");
}

}  // namespace vimo

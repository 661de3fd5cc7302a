/*
 * Formats nutrient and metric quantities with one of two shared number formatters, chosen by size,
 * and offers the string builder to the host app under its message name. metricQuantityString tries
 * the chosen formatter and falls back to the truncated integer. shownMetricQuantity reads that
 * text back with the same formatter to get the number the user sees.
 */
#include "widgetdata/FormattingHelper.h"

#include "widgetdata/NumberConversion.h"

#include "platform/foundation/ProcessState.h"
#include "platform/intentkit/ClassRegistry.h"
#include "platform/foundation/NumberFormatter.h"

#include <optional>

namespace vimo {
namespace {

// Only the fraction digits differ between the two; at least one integer digit writes 0.4 as "0.4",
// not ".4".
std::shared_ptr<const platform::NumberFormatter> quantityFormatter(int maximumFractionDigits) {
    auto formatter = std::make_shared<platform::NumberFormatter>();
    formatter->setMaximumFractionDigits(maximumFractionDigits);
    formatter->setMinimumIntegerDigits(1);
    return formatter;
}

// The test is strict: 30 keeps one fraction digit, while 30.01 gets none.
const platform::NumberFormatter& metricQuantityFormatter(double x) {
    return x > 30 ? FormattingHelper::largeQuantityFormatter() : FormattingHelper::smallQuantityFormatter();
}

}  // namespace

// Built once, in the device's locale of that moment, and never changed
// afterwards, so sharing them between threads is safe.
const platform::NumberFormatter& FormattingHelper::smallQuantityFormatter() {
    static auto* formatter = new platform::SharedInstance<const platform::NumberFormatter>;
    return *formatter->get([] { return quantityFormatter(1); });
}

const platform::NumberFormatter& FormattingHelper::largeQuantityFormatter() {
    static auto* formatter = new platform::SharedInstance<const platform::NumberFormatter>;
    return *formatter->get([] { return quantityFormatter(0); });
}

std::string FormattingHelper::metricQuantityString(double x) {
    // When the formatter gives no text, 12.7 falls back to "12", truncated toward zero.
    if (std::optional<std::string> text = metricQuantityFormatter(x).string(x)) return *text;
    return std::to_string(truncatedInteger(x));
}

double FormattingHelper::shownMetricQuantity(double x) {
    // Parses the shown text instead of rounding x, so the result follows the locale's display:
    // 45.6 gives "46" and then 46. Text that cannot be read back returns x unchanged.
    std::optional<platform::Number> shown = metricQuantityFormatter(x).number(metricQuantityString(x));
    return shown ? shown->doubleValue() : x;
}

void FormattingHelper::describeMessages(platform::ClassDescription& description) {
    platform::MessageTable<FormattingHelper>(description).classFunction("metricQuantityString:", &FormattingHelper::metricQuantityString);
}

}  // namespace vimo

#include "widgetdata/FormattingHelper.h"

#include "widgetdata/NumberConversion.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NumberFormatter.h"

#include <optional>

namespace vimo {
namespace {

// Built once and never changed afterwards, so sharing them between threads is safe.
const platform::NumberFormatter& quantityFormatter(int maximumFractionDigits) {
    static platform::OnceFlag smallOnce, largeOnce;
    static platform::NumberFormatter* small = nullptr;
    static platform::NumberFormatter* large = nullptr;
    auto make = [](int digits) {
        auto* formatter = new platform::NumberFormatter;
        formatter->setMaximumFractionDigits(digits);
        formatter->setMinimumIntegerDigits(1);
        return formatter;
    };
    if (maximumFractionDigits > 0) {
        platform::dispatchOnce(smallOnce, [&] { small = make(1); });
        return *small;
    }
    platform::dispatchOnce(largeOnce, [&] { large = make(0); });
    return *large;
}

}  // namespace

std::string FormattingHelper::metricQuantityString(double x) {
    const platform::NumberFormatter& formatter = quantityFormatter(x > 30 ? 0 : 1);
    if (std::optional<std::string> text = formatter.string(x)) return *text;
    return std::to_string(truncatedInteger(x));
}

}  // namespace vimo

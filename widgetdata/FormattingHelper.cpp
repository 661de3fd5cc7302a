#include "widgetdata/FormattingHelper.h"

#include "widgetdata/NumberConversion.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NumberFormatter.h"

#include <optional>

namespace vimo {
namespace {

platform::NumberFormatter* quantityFormatter(int maximumFractionDigits) {
    auto* formatter = new platform::NumberFormatter;
    formatter->setMaximumFractionDigits(maximumFractionDigits);
    formatter->setMinimumIntegerDigits(1);
    return formatter;
}

}  // namespace

// Built once and never changed afterwards, so sharing them between threads is safe.
const platform::NumberFormatter& FormattingHelper::smallQuantityFormatter() {
    static platform::OnceFlag once;
    static platform::NumberFormatter* formatter = nullptr;
    platform::dispatchOnce(once, [] { formatter = quantityFormatter(1); });
    return *formatter;
}

const platform::NumberFormatter& FormattingHelper::largeQuantityFormatter() {
    static platform::OnceFlag once;
    static platform::NumberFormatter* formatter = nullptr;
    platform::dispatchOnce(once, [] { formatter = quantityFormatter(0); });
    return *formatter;
}

std::string FormattingHelper::metricQuantityString(double x) {
    const platform::NumberFormatter& formatter = x > 30 ? largeQuantityFormatter() : smallQuantityFormatter();
    if (std::optional<std::string> text = formatter.string(x)) return *text;
    return std::to_string(truncatedInteger(x));
}

}  // namespace vimo

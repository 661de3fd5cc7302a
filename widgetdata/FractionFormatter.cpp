#include "widgetdata/FractionFormatter.h"

#include "widgetdata/NumberConversion.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/ProcessState.h"
#include "platform/intentkit/ClassRegistry.h"

#include <cmath>
#include <optional>

namespace vimo {

// The decimal point is always "."; the grouping follows the device locale,
// except where the locale groups with "." itself ("1.234.57" could not be
// read), which then writes the number ungrouped.
const platform::NumberFormatter& FractionFormatter::decimalFormatter() {
    static auto* formatter = new platform::SharedInstance<const platform::NumberFormatter>;
    return *formatter->get([] {
        auto made = std::make_shared<platform::NumberFormatter>();
        made->setNumberStyle(platform::NumberFormatter::Style::decimal);
        made->setDecimalSeparator(".");
        made->setUsesGroupingSeparator(made->groupingSeparator() != ".");
        made->setMinimumFractionDigits(0);
        made->setMaximumFractionDigits(2);
        made->setMinimumIntegerDigits(1);
        return std::shared_ptr<const platform::NumberFormatter>(std::move(made));
    });
}

const std::vector<FractionFormatter::FractionRounding>& FractionFormatter::fractionRoundings() {
    static platform::OnceFlag once;
    static std::vector<FractionRounding>* table = nullptr;
    platform::dispatchOnce(once, [] {
        // The four long upper bounds are the largest doubles below 0.1345,
        // 0.3845, 0.6345 and 0.8845, which their decimal spellings
        // (0.13449999999999998 …) only approximate.
        auto below = [](double bound) { return std::nextafter(bound, 0.0); };
        table = new std::vector<FractionRounding>{
            {{0.1245, below(0.1345)}, "\u215B"},  // ⅛
            {{0.245, 0.254}, "\u00BC"},           // ¼
            {{0.325, 0.334}, "\u2153"},           // ⅓
            {{0.3745, below(0.3845)}, "\u215C"},  // ⅜
            {{0.395, 0.404}, "\u2156"},           // ⅖
            {{0.495, 0.504}, "\u00BD"},           // ½
            {{0.595, 0.604}, "\u2157"},           // ⅗
            {{0.6245, below(0.6345)}, "\u215D"},  // ⅝
            {{0.655, 0.674}, "\u2154"},           // ⅔
            {{0.745, 0.754}, "\u00BE"},           // ¾
            {{0.795, 0.804}, "\u2158"},           // ⅘
            {{0.8745, below(0.8845)}, "\u215E"},  // ⅞
        };
    });
    return *table;
}

std::string FractionFormatter::format(double x) {
    int64_t whole = truncatedInteger(x);
    double fraction = x - static_cast<double>(whole);
    if (fraction == 0) return std::to_string(whole);
    for (const FractionRounding& rounding : fractionRoundings()) {
        if (!rounding.range.contains(fraction)) continue;
        if (whole == 0) return rounding.replacement;
        return std::to_string(whole) + " " + rounding.replacement;
    }
    if (std::optional<std::string> text = decimalFormatter().string(x)) return *text;
    return platform::format("%.2f", {std::round(x * 100) / 100});
}

void FractionFormatter::describeMessages(platform::ClassDescription& description) {
    platform::MessageTable<FractionFormatter>(description).classFunction("format:", &FractionFormatter::format);
}

}  // namespace vimo

#pragma once

#include "platform/intentkit/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
struct ClassDescription;
class NumberFormatter;
}

namespace vimo {

// Portion counts with vulgar-fraction glyphs where a common fraction is meant.
class FractionFormatter : public platform::Object {
public:
    // Reached by name as "format:", for the host app.
    static constexpr const char* kClassName = "FractionFormatter";
    static std::shared_ptr<FractionFormatter> init() { return std::make_shared<FractionFormatter>(); }
    std::string className() const override { return kClassName; }
    static void describeMessages(platform::ClassDescription& description);

    struct ClosedRange {
        double lowerBound = 0;
        double upperBound = 0;
        bool contains(double x) const { return lowerBound <= x && x <= upperBound; }
    };

    struct FractionRounding {
        ClosedRange range;
        std::string replacement;
    };

    // The twelve windows of the fractional part, in the order they are tried.
    static const std::vector<FractionRounding>& fractionRoundings();

    // The decimals of a fraction outside every window, made once per process
    // on first use: "." as the decimal point whatever the device locale, up to
    // two fraction digits, the device locale's grouping.
    static const platform::NumberFormatter& decimalFormatter();

    // "2" for 2, "½" for 0.5, "1 ¼" for 1.25, "2 ⅓" for 2.33; a fraction
    // outside every window is written with up to two decimals ("0.7", "0.14"
    // for 0.135, "1,234.57" with a comma-grouping device locale).
    static std::string format(double x);
};

}  // namespace vimo

#pragma once

#include <string>

namespace platform {
class NumberFormatter;
}

namespace vimo {

class FormattingHelper {
public:
    // Nutrient and metric amounts in the device's locale: at most one fraction
    // digit up to 30 ("12.3"), none above ("30" for 30.4).
    static std::string metricQuantityString(double x);

    // The two formatters behind it, each made once per process on first use
    // in the device's locale of that moment, then never changed: at most one
    // fraction digit, and none.
    static const platform::NumberFormatter& smallQuantityFormatter();
    static const platform::NumberFormatter& largeQuantityFormatter();
};

}  // namespace vimo

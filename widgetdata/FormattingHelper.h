#pragma once

#include <string>

namespace vimo {

class FormattingHelper {
public:
    // Nutrient and metric amounts in the device's locale: at most one fraction
    // digit up to 30 ("12.3"), none above ("30" for 30.4).
    static std::string metricQuantityString(double x);
};

}  // namespace vimo

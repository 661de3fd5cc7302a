#pragma once

#include "platform/intentkit/Object.h"

#include <memory>
#include <string>

namespace platform {
struct ClassDescription;
class NumberFormatter;
}

namespace vimo {

class FormattingHelper : public platform::Object {
public:
    // Reached by name as "metricQuantityString:", for the host app.
    static constexpr const char* kClassName = "FormattingHelper";
    static std::shared_ptr<FormattingHelper> init() { return std::make_shared<FormattingHelper>(); }
    std::string className() const override { return kClassName; }
    static void describeMessages(platform::ClassDescription& description);

    // Nutrient and metric amounts in the device's locale: at most one fraction
    // digit up to 30 ("12.3"), none above ("30" for 30.4).
    static std::string metricQuantityString(double x);
    // The number that text shows, as the formatter reads it back: 2 for 2.04.
    static double shownMetricQuantity(double x);

    // The two formatters behind it, each made once per process on first use
    // in the device's locale of that moment, then never changed: at most one
    // fraction digit, and none.
    static const platform::NumberFormatter& smallQuantityFormatter();
    static const platform::NumberFormatter& largeQuantityFormatter();
};

}  // namespace vimo

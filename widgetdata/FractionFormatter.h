#pragma once

#include <string>
#include <vector>

namespace vimo {

// Portion counts with vulgar-fraction glyphs where a common fraction is meant.
class FractionFormatter {
public:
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

    // "2" for 2, "½" for 0.5, "1 ¼" for 1.25, "2 ⅓" for 2.33; a fraction
    // outside every window is written with up to two decimals ("0.7", "0.14"
    // for 0.135, "1,234.57" with a comma-grouping device locale).
    static std::string format(double x);
};

}  // namespace vimo

#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace vimo {

// A float truncated toward zero to an integer, for quantities that are finite
// and well inside the 64-bit range; anything else must still not stop the
// process, so not-a-number gives 0 and values beyond the range saturate.
inline int64_t truncatedInteger(double x) {
    if (std::isnan(x)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (x >= kLimit) return std::numeric_limits<int64_t>::max();
    if (x <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
}

// A goal or amount as the widgets draw it: a damaged record can hold NaN or
// infinity (or overflow to it), which reads as 0 so that no ring, bar or text
// is built from it.
inline double finiteOrZero(double x) { return std::isfinite(x) ? x : 0; }

}  // namespace vimo

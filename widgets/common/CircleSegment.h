#pragma once

#include <cstdint>

namespace vimo {

// One stretch of a progress ring, in fractions of a full turn from 12 o'clock.
struct CircleSegment {
    // Place in its list; the last one gets the round end.
    int64_t id = 0;
    double startPercent = 0;
    double endPercent = 0;

    friend bool operator==(const CircleSegment&, const CircleSegment&) = default;
};

}  // namespace vimo

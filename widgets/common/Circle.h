#pragma once

#include "widgets/common/CircleSegment.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <vector>

namespace vimo {

// The description of one progress ring; the widgets fill it, BaseCircleView draws it.
struct Circle {
    std::vector<CircleSegment> segments;
    // Fraction of a turn drawn on top once the goal is passed; 0 draws none.
    double overloadPct = 0;
    platform::Color backCircleColor;
    platform::Color segmentCircleColor;
    // The gap before every segment that does not start at 12 o'clock.
    platform::Angle segmentOffset;
    platform::Color overloadCircleColor;
    platform::Color backSegmentColor;

    friend bool operator==(const Circle&, const Circle&) = default;
};

}  // namespace vimo

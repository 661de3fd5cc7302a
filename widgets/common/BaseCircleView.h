#pragma once

#include "widgets/common/CircleSegment.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/viewkit/View.h"

#include <vector>

namespace vimo {

// A progress ring filling the shorter side of the space offered: a faint
// track, a background segment, the progress segments and an overload arc on
// top, in that order.
struct BaseCircleView {
    std::vector<CircleSegment> segmentPcts;
    double overloadPct = 0;
    platform::Angle segmentOffset;
    platform::Color backCircleColor;
    platform::Color segmentCircleColor;
    platform::Color overloadCircleColor;
    platform::Color backSegmentColor;

    platform::view::View body() const;
};

}  // namespace vimo

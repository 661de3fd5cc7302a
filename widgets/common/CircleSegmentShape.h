#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/graphics/Path.h"

namespace vimo {

// One segment of a ring as an outline to fill: an arc around the rectangle's
// centre from startPercent to endPercent of a turn, 12 o'clock being 0.
struct CircleSegmentShape {
    double startPercent = 0;
    double endPercent = 0;
    // Added to the start of a segment that does not start at 0, to leave a gap.
    platform::Angle offsetAngle;
    double radius = 0;
    double lineWidth = 0;
    // A round cap at the end; a segment shorter than 0.01 of a turn never has one.
    bool roundStroke = false;

    // Empty when start and end are equal. The rectangle's origin is not added.
    platform::Path path(platform::Rect rect) const;

    // An animated change grows or shrinks the end only.
    double animatableData() const { return endPercent; }
    void setAnimatableData(double value) { endPercent = value; }
};

}  // namespace vimo

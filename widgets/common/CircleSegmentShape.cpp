#include "widgets/common/CircleSegmentShape.h"

namespace vimo {
namespace {

// Below this span an offset segment keeps its length and only moves, and no
// segment gets a round end: the cap would be longer than the arc.
constexpr double kShortSpan = 0.01;
// The round cap is drawn on a last sliver of this many degrees.
constexpr double kCapArcDegrees = 0.1;

platform::StrokeStyle ringStroke(double lineWidth, platform::LineCap cap) {
    return {.lineWidth = lineWidth, .lineCap = cap, .lineJoin = platform::LineJoin::miter, .miterLimit = 10};
}

platform::Path arc(platform::Point center, double radius, platform::Angle start, platform::Angle end) {
    platform::Path path;
    path.addArc(center, radius, start, end, false);
    return path;
}

}  // namespace

platform::Path CircleSegmentShape::path(platform::Rect rect) const {
    double startDegrees = startPercent * 360 - 90;
    double endDegrees = endPercent * 360 - 90;
    if (startDegrees == endDegrees) return {};
    platform::Point center{rect.width() / 2, rect.height() / 2};
    double span = endPercent - startPercent;
    platform::Angle start = platform::Angle::degrees(startDegrees);
    platform::Angle end = platform::Angle::degrees(endDegrees);
    bool isShort = span < kShortSpan;
    if (startPercent > 0) {
        start = start + offsetAngle;
        if (isShort) end = end + offsetAngle;
    }
    if (roundStroke && !isShort) {
        // A square start and a round end: the round piece's own start cap
        // lies over the square piece and does not show.
        platform::Angle capStart = platform::Angle::degrees(endDegrees - kCapArcDegrees);
        platform::Path outline =
            arc(center, radius, start, capStart).strokedPath(ringStroke(lineWidth, platform::LineCap::butt));
        outline.addPath(arc(center, radius, capStart, end).strokedPath(ringStroke(lineWidth, platform::LineCap::round)));
        return outline;
    }
    return arc(center, radius, start, end).strokedPath(ringStroke(lineWidth, platform::LineCap::butt));
}

}  // namespace vimo

/*
 * Draws a progress ring sized to the shorter side of the space it is given. The body copies the
 * view into a geometry reader, derives the line width and radius from that side, and stacks the
 * layers bottom to top: a full track, a background segment, each progress segment, then the
 * overload arc. Each arc layer is a CircleSegmentShape filled with one colour.
 */
#include "widgets/common/BaseCircleView.h"

#include "widgets/common/CircleSegmentShape.h"

#include <algorithm>

namespace vimo {
namespace {

namespace view = platform::view;

// The ring's outer edge touches the shorter side of the view.
constexpr double kSizeToLineWidth = 18.9;

view::View segmentView(const CircleSegmentShape& shape, const platform::Color& color) {
    return view::Shape([shape](platform::Rect rect) { return shape.path(rect); }).fill(color);
}

}  // namespace

view::View BaseCircleView::body() const {
    // A copy is captured by value, so the reader's closure holds its own segments and colours.
    BaseCircleView ring = *this;
    return view::GeometryReader([ring](platform::Size size) {
        double side = std::min(size.width, size.height);
        // For a 189-point square the line is 10 wide and the radius is (189 − 10) / 2 = 89.5, so
        // the stroke's outer edge sits at 94.5, half the side.
        double lineWidth = side / kSizeToLineWidth;
        double radius = (side - lineWidth) / 2;

        // 390° from 6 o'clock, so that the butt ends overlap and leave no seam.
        platform::Path trackPath;
        trackPath.addArc({size.width / 2, size.height / 2}, radius, platform::Angle::degrees(90),
                         platform::Angle::degrees(480), false);
        std::vector<view::View> layers;
        layers.push_back(view::Shape(trackPath).stroke(
            ring.backCircleColor, {.lineWidth = lineWidth, .lineCap = platform::LineCap::butt,
                                   .lineJoin = platform::LineJoin::miter, .miterLimit = 10}));

        // The background segment runs from 12 o'clock to the last listed segment's end; with no
        // segments its end is 0 and its path is empty.
        double progressEnd = ring.segmentPcts.empty() ? 0 : ring.segmentPcts.back().endPercent;
        layers.push_back(segmentView({.startPercent = 0, .endPercent = progressEnd, .offsetAngle = {}, .radius = radius,
                                      .lineWidth = lineWidth, .roundStroke = false},
                                     ring.backSegmentColor));

        // Ids are compared with size − 1, so only a segment whose id marks the end of the list
        // gets the round cap; an empty list gives −1, which matches no segment.
        int64_t lastId = static_cast<int64_t>(ring.segmentPcts.size()) - 1;
        for (const CircleSegment& segment : ring.segmentPcts) {
            layers.push_back(segmentView({.startPercent = segment.startPercent,
                                          .endPercent = segment.endPercent,
                                          .offsetAngle = ring.segmentOffset,
                                          .radius = radius,
                                          .lineWidth = lineWidth,
                                          .roundStroke = segment.id == lastId},
                                         ring.segmentCircleColor));
        }

        // Drawn last, from 12 o'clock with no offset; an overloadPct of 0 gives an empty path.
        layers.push_back(segmentView({.startPercent = 0, .endPercent = ring.overloadPct, .offsetAngle = {}, .radius = radius,
                                      .lineWidth = lineWidth, .roundStroke = true},
                                     ring.overloadCircleColor));
        return view::ZStack(std::move(layers));
    });
}

}  // namespace vimo

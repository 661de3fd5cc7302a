/*
 * Lays out BaseCircleView through the test layout helper and inspects its shape nodes. These come
 * in a fixed order: the track, the background segment, one node per progress segment, then the
 * overload. Each layer has a distinct colour, which identifies its node. The arcs in each path
 * show where the ring sits and which span each layer covers.
 */
#include "widgets/common/BaseCircleView.h"

#include "tests/widgets/ViewTestSupport.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using platform::Angle;
using platform::Color;
using platform::PathElement;
using platform::view::RenderNode;
using platform::view::RenderNodeKind;

const Color kTrack(0.1, 0.1, 0.1);
const Color kSegment(0.2, 0.4, 0.6);
const Color kOverload(1, 0, 0);
const Color kBackSegment(0.9, 0.9, 0.9);

// The one-degree segment offset is the gap the tests expect before each segment that does not
// start the ring.
BaseCircleView ring(std::vector<CircleSegment> segments, double overload) {
    return {.segmentPcts = std::move(segments),
            .overloadPct = overload,
            .segmentOffset = Angle::degrees(1),
            .backCircleColor = kTrack,
            .segmentCircleColor = kSegment,
            .overloadCircleColor = kOverload,
            .backSegmentColor = kBackSegment};
}

// The arc an outline is built around, seen through its inner edge.
const PathElement& firstArc(const RenderNode& node) {
    for (const PathElement& e : node.shape.path.elements())
        if (e.kind == PathElement::Kind::arc) return e;
    // Throws rather than returning, so a shape with no arc fails the test that reads it.
    throw std::runtime_error("no arc");
}

TEST(BaseCircleView, RingFitsTheShorterSideAroundTheCentre) {
    platform::view::RenderTree tree = layoutForTest(ring({{0, 0, 0.3}, {1, 0.3, 0.5}}, 0.25), {100, 60});
    std::vector<const RenderNode*> shapes = nodesOfKind(tree.root, RenderNodeKind::shape);
    ASSERT_EQ(shapes.size(), 5u);  // track, background, two segments, overload

    // In the 100 by 60 frame the shorter side is 60, so the line is 60 / 18.9, about 3.175, and
    // the radius is (60 - 3.175) / 2, about 28.413, which keeps the stroke inside the frame. The
    // centre is the frame's middle, (50, 30).
    const double lineWidth = 60 / 18.9;
    const double radius = (60 - lineWidth) / 2;
    const RenderNode& track = *shapes[0];
    ASSERT_EQ(track.shape.stroke, kTrack);
    EXPECT_FALSE(track.shape.fill);
    EXPECT_DOUBLE_EQ(track.shape.strokeStyle.lineWidth, lineWidth);
    EXPECT_EQ(track.shape.strokeStyle.lineCap, platform::LineCap::butt);
    const PathElement& trackArc = firstArc(track);
    EXPECT_DOUBLE_EQ(trackArc.center.x, 50);
    EXPECT_DOUBLE_EQ(trackArc.center.y, 30);
    EXPECT_NEAR(trackArc.radius, 28.4127, 1e-4);
    EXPECT_DOUBLE_EQ(trackArc.radius, radius);
    // The track's arc runs from 90 to 480 degrees.
    EXPECT_NEAR(trackArc.startAngle.degrees(), 90, 1e-9);
    EXPECT_NEAR(trackArc.endAngle.degrees(), 480, 1e-9);

    // Filled outlines in their layers' colours; each centred like the track.
    EXPECT_EQ(shapes[1]->shape.fill, kBackSegment);
    EXPECT_EQ(shapes[2]->shape.fill, kSegment);
    EXPECT_EQ(shapes[3]->shape.fill, kSegment);
    EXPECT_EQ(shapes[4]->shape.fill, kOverload);
    for (size_t i = 1; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(shapes[i]->shape.stroke);
        EXPECT_DOUBLE_EQ(firstArc(*shapes[i]).center.x, 50);
        EXPECT_DOUBLE_EQ(firstArc(*shapes[i]).center.y, 30);
    }
    // The background runs under all the progress; the second segment starts after the gap.
    EXPECT_NEAR(firstArc(*shapes[1]).startAngle.degrees(), -90, 1e-9);
    EXPECT_NEAR(firstArc(*shapes[1]).endAngle.degrees(), 90, 1e-9);
    // 0.3 of a turn is 108 degrees, so the second segment would start at -90 + 108 = 18; the
    // one-degree offset moves it to 19.
    EXPECT_NEAR(firstArc(*shapes[3]).startAngle.degrees(), 19, 1e-9);
}

TEST(BaseCircleView, RoundEndGoesToTheSegmentWhoseIdIsLast) {
    struct Case {
        const char* name;
        std::vector<CircleSegment> segments;
        std::vector<bool> roundEnds;
    };
    const Case cases[] = {
        {"meal segments", {{0, 0, 0.2}, {1, 0.2, 0.4}, {2, 0.4, 0.6}}, {false, false, true}},
        {"a single segment", {{0, 0, 0.6}}, {true}},
        // Not its place in the list: the id decides.
        {"ids out of order", {{1, 0, 0.2}, {0, 0.2, 0.4}}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::view::RenderTree tree = layoutForTest(ring(c.segments, 0), {80, 80});
        std::vector<const RenderNode*> shapes = nodesOfKind(tree.root, RenderNodeKind::shape);
        // Two nodes, the track and the background, come before the segments, and the overload
        // follows them.
        ASSERT_EQ(shapes.size(), c.segments.size() + 3);
        for (size_t i = 0; i < c.segments.size(); ++i) {
            SCOPED_TRACE(i);
            // A round end adds a second arc piece after the square one.
            size_t pieces = 0;
            // Each piece of an outline begins with a move, so more than one move means a round end
            // was added.
            for (const PathElement& e : shapes[2 + i]->shape.path.elements())
                pieces += e.kind == PathElement::Kind::move;
            EXPECT_EQ(pieces > 1, c.roundEnds[i]);
        }
    }
}

TEST(BaseCircleView, WithoutProgressOnlyTheTrackShows) {
    // With no segments and no overload, the track is still drawn. The background and overload
    // nodes stay in the tree but have empty paths.
    platform::view::RenderTree tree = layoutForTest(ring({}, 0), {80, 80});
    std::vector<const RenderNode*> shapes = nodesOfKind(tree.root, RenderNodeKind::shape);
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_FALSE(shapes[0]->shape.path.isEmpty());
    EXPECT_TRUE(shapes[1]->shape.path.isEmpty());
    EXPECT_TRUE(shapes[2]->shape.path.isEmpty());
}

}  // namespace
}  // namespace vimo::test

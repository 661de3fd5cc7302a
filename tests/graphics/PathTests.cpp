/*
 * Checks Path arcs and stroke outlines by flattening paths into polygons and counting the winding
 * number at sample points. Points inside a stroke outline must count -1 and points outside it 0.
 * Where the outline covers a spot twice the count is -2, so overlapping pieces are kept rather
 * than merged. Other tests check how an arc's end angle is stored, the paths that have nothing to
 * stroke, and offsetting.
 */
#include "platform/graphics/Path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace platform {
namespace {

// The winding number of `path` around `p`, with arcs flattened finely.
int winding(const Path& path, Point p) {
    std::vector<std::vector<Point>> polygons;
    // A line is appended to the polygon started by the latest move, so a path must begin with a
    // move or an arc before any line.
    auto current = [&]() -> std::vector<Point>& { return polygons.back(); };
    for (const auto& e : path.elements()) {
        switch (e.kind) {
        case PathElement::Kind::move:
            polygons.push_back({e.point});
            break;
        case PathElement::Kind::line:
            current().push_back(e.point);
            break;
        // The arc is split into 720 equal steps, 721 points in all; a 90° arc gets one point every
        // 0.125°. An arc that follows other elements continues the current polygon, joined to the
        // previous point by a straight edge.
        case PathElement::Kind::arc: {
            double a = e.startAngle.radians(), b = e.endAngle.radians();
            if (polygons.empty())
                polygons.emplace_back();
            const int steps = 720;
            for (int i = 0; i <= steps; ++i) {
                double t = a + (b - a) * i / steps;
                current().push_back({e.center.x + e.radius * std::cos(t), e.center.y + e.radius * std::sin(t)});
            }
            break;
        }
        // Nothing is added: the wrap-around edge at the index (i + 1) % size closes every polygon
        // anyway.
        case PathElement::Kind::close:
            break;
        }
    }
    // An edge crossing p's horizontal line upward with p to its left (side > 0) adds 1, and one
    // crossing downward with p to its right subtracts 1. The half-open y test counts a vertex
    // lying on the line once. For the square (0,0)-(10,0)-(10,10)-(0,10) and p = (5,5), only the
    // edge from (10,0) to (10,10) counts, with side = 50, so w = 1.
    int w = 0;
    for (const auto& poly : polygons) {
        for (std::size_t i = 0; i < poly.size(); ++i) {
            Point a = poly[i], b = poly[(i + 1) % poly.size()];
            double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y && b.y > p.y && side > 0)
                ++w;
            else if (a.y > p.y && b.y <= p.y && side < 0)
                --w;
        }
    }
    return w;
}

// Gives the point at distance r from c and at the given angle in degrees, used to place samples on
// arcs.
Point polar(Point c, double r, double degrees) {
    double a = Angle::degrees(degrees).radians();
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// The stored end angle is moved by whole turns so it lies in the arc's direction from the start.
// Going counterclockwise from 0 to -90 becomes 270, and going clockwise from 0 to 90 becomes -270.
// Ends already on the right side are kept even beyond one turn, as are equal start and end angles.
TEST(Path, ArcEndIsMovedByWholeTurnsIntoItsDirection) {
    struct Case {
        double start, end;
        bool clockwise;
        double storedEnd;
    };
    const Case cases[] = {
        {90, 480, false, 480},   // more than a turn is kept
        {-90, 18, false, 18},
        {0, -90, false, 270},
        {0, 90, true, -270},
        {0, -800, true, -800},
        {10, 10, false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.start) + " to " + testing::PrintToString(c.end));
        Path path;
        path.addArc({0, 0}, 1, Angle::degrees(c.start), Angle::degrees(c.end), c.clockwise);
        ASSERT_EQ(path.elements().size(), 1u);
        EXPECT_NEAR(path.elements()[0].endAngle.degrees(), c.storedEnd, 1e-9);
    }
}

// Width 10 covers |y| ≤ 5 along the line. A round cap adds a disc of radius 5, so (104,4), at
// about 5.66 from the end, lies outside it while a square cap covers it. Width 4 covers radii 18
// to 22 on the arc. At 93° the sample is about 1.05 past the end, inside the round cap's radius of
// 2.
TEST(Path, StrokedOutlineCoversTheStroke) {
    auto line = [](LineCap cap) {
        Path path;
        path.move({0, 0});
        path.addLine({100, 0});
        return path.strokedPath({.lineWidth = 10, .lineCap = cap});
    };
    auto arc = [](double from, double to, LineCap cap) {
        Path path;
        path.addArc({50, 50}, 20, Angle::degrees(from), Angle::degrees(to), false);
        return path.strokedPath({.lineWidth = 4, .lineCap = cap});
    };
    Path corner;
    corner.move({0, 0});
    corner.addLine({50, 0});
    corner.addLine({50, 50});
    Path square;
    square.move({0, 0});
    square.addLine({10, 0});
    square.addLine({10, 10});
    square.addLine({0, 10});
    square.closeSubpath();
    // The ring's rounded end: a square-ended arc with a short round-capped one added.
    Path rounded = arc(0, 89.9, LineCap::butt);
    rounded.addPath(arc(89.9, 90, LineCap::round));

    struct Case {
        const char* name;
        Path outline;
        Point point;
        int winding;
    };
    const Case cases[] = {
        {"line body", line(LineCap::butt), {50, 4}, -1},
        {"beside the line", line(LineCap::butt), {50, 6}, 0},
        {"past a butt end", line(LineCap::butt), {102, 0}, 0},
        {"in a round end", line(LineCap::round), {104, 0}, -1},
        {"in a round start", line(LineCap::round), {-4, 0}, -1},
        {"outside a round end's corner", line(LineCap::round), {104, 4}, 0},
        {"in a square end's corner", line(LineCap::square), {104, 4}, -1},
        {"on the arc", arc(0, 90, LineCap::butt), polar({50, 50}, 20, 45), -1},
        {"outside the arc", arc(0, 90, LineCap::butt), polar({50, 50}, 23, 45), 0},
        {"inside the arc", arc(0, 90, LineCap::butt), polar({50, 50}, 17, 45), 0},
        {"beyond the arc's end", arc(0, 90, LineCap::butt), polar({50, 50}, 20, 93), 0},
        {"in the arc's round end", arc(0, 90, LineCap::round), polar({50, 50}, 20, 93), -1},
        // Overlapping pieces add up instead of cancelling.
        {"where an arc overlaps itself", arc(90, 480, LineCap::butt), polar({50, 50}, 20, 100), -2},
        {"where the round end meets the square part", rounded, polar({50, 50}, 20, 89.85), -2},
        {"round end past the end angle", rounded, polar({50, 50}, 20, 92), -1},
        {"where two lines overlap at a corner", corner.strokedPath({.lineWidth = 10}), {47, 2}, -2},
        {"in the bevel of a corner", corner.strokedPath({.lineWidth = 10}), {51, -1}, -1},
        {"beyond the bevel", corner.strokedPath({.lineWidth = 10}), {54.5, -4.5}, 0},
        {"closed outline", square.strokedPath({.lineWidth = 2}), {-0.5, 5}, -1},
        {"inside a closed outline", square.strokedPath({.lineWidth = 2}), {5, 5}, 0},
    };
    // The 90°→480° arc spans 390°, so 90°–120° is stroked twice. At the corner the two bodies
    // overlap. The bevel runs from (50,-5) to (55,0), the line x − y = 55: (51,-1) gives 52 and is
    // inside, while (54.5,-4.5) gives 59 and is past it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(winding(c.outline, c.point), c.winding);
    }
}

// An empty path, an arc whose start and end angles are equal (even with round caps), and a zero
// line width all give an empty outline.
TEST(Path, NothingToStroke) {
    Path empty;
    EXPECT_TRUE(empty.strokedPath({.lineWidth = 3}).isEmpty());
    Path dot;
    dot.addArc({0, 0}, 5, Angle::degrees(30), Angle::degrees(30), false);
    EXPECT_TRUE(dot.strokedPath({.lineWidth = 3, .lineCap = LineCap::round}).isEmpty());
    Path line;
    line.move({0, 0});
    line.addLine({10, 0});
    EXPECT_TRUE(line.strokedPath({.lineWidth = 0}).isEmpty());
}

// Offsetting moves both plain points and arc centres but leaves the radius unchanged.
TEST(Path, OffsetMovesPointsAndCentres) {
    Path path;
    path.move({1, 2});
    path.addArc({3, 4}, 5, Angle::degrees(0), Angle::degrees(90), false);
    Path moved = path.offsetBy(10, 20);
    EXPECT_EQ(moved.elements()[0].point, (Point{11, 22}));
    EXPECT_EQ(moved.elements()[1].center, (Point{13, 24}));
    EXPECT_EQ(moved.elements()[1].radius, 5);
}

}  // namespace
}  // namespace platform

/*
 * Builds CircleSegmentShape paths and reads back their arcs to check where each segment lies on
 * the ring. Arcs at the inner-edge radius, which is the radius minus half the line width, give the
 * angular spans. Arcs with a radius of half the line width are the round cap discs, located by
 * their centres on the ring's middle circle. Angles are measured from three o'clock, so a start
 * percent of 0 sits at -90 degrees.
 */
#include "widgets/common/CircleSegmentShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vimo {
namespace {

using platform::Angle;
using platform::PathElement;

constexpr double kRadius = 50;
constexpr double kLineWidth = 10;
// The rectangle's origin must not move the ring.
constexpr platform::Rect kRect{{7, 9}, {100, 120}};
// The centre depends only on the rectangle's size, half of 100 by 120, not on its (7, 9) origin.
constexpr platform::Point kCenter{50, 60};

double degrees(Angle a) { return a.radians() * 180 / std::numbers::pi; }

// What a segment's outline is made of: the arcs along the ring's inner edge,
// in degrees, and the angles at which round caps sit.
struct Outline {
    std::vector<std::pair<double, double>> innerArcs;
    std::vector<platform::Point> capCenters;
};

Outline outlineOf(const platform::Path& path) {
    Outline outline;
    for (const PathElement& e : path.elements()) {
        if (e.kind != PathElement::Kind::arc) continue;
        // The inner edge is at 50 - 5 = 45 and caps have a radius of 5; arcs of any other radius
        // are ignored.
        if (std::abs(e.radius - (kRadius - kLineWidth / 2)) < 1e-9) {
            EXPECT_NEAR(e.center.x, kCenter.x, 1e-9);
            EXPECT_NEAR(e.center.y, kCenter.y, 1e-9);
            double a = degrees(e.startAngle), b = degrees(e.endAngle);
            // Spans are stored low to high, so arcs drawn in either direction compare alike.
            outline.innerArcs.emplace_back(std::min(a, b), std::max(a, b));
        } else if (std::abs(e.radius - kLineWidth / 2) < 1e-9) {
            outline.capCenters.push_back(e.center);
        }
    }
    return outline;
}

// A point on the ring's middle circle, where cap discs are centred.
platform::Point onRing(double degreesFromThree) {
    double a = degreesFromThree * std::numbers::pi / 180;
    return {kCenter.x + kRadius * std::cos(a), kCenter.y + kRadius * std::sin(a)};
}

TEST(CircleSegmentShape, OutlinesByPositionLengthAndEnd) {
    struct Case {
        const char* name;
        double start;
        double end;
        double offsetDegrees;
        bool round;
        std::vector<std::pair<double, double>> innerArcs;
        std::vector<double> capAngles;
    };
    // From -90 degrees, 0.3 of a turn ends at 18 and 0.5 ends at 90. In these cases, segments
    // starting after 0 begin one offset later. A round end splits the last 0.1 degree off as its
    // own piece, with caps at both of its ends. A 0.005 segment, 1.8 degrees, gets no round end;
    // if it starts past 0, both its ends move by the offset, so 90 to 91.8 becomes 91 to 92.8.
    // Overloads use no offset and may pass a full turn: 1.2 ends at -90 + 432 = 342.
    const Case cases[] = {
        {"the first of two: square ends, no gap", 0, 0.3, 1, false, {{-90, 18}}, {}},
        {"the last of two: the gap, then a round end", 0.3, 0.5, 1, true, {{19, 89.9}, {89.9, 90}}, {89.9, 90}},
        {"short from 12 o'clock: plain, unshifted", 0, 0.005, 1, true, {{-90, -88.2}}, {}},
        {"short after another: both ends move", 0.5, 0.505, 1, true, {{91, 92.8}}, {}},
        {"overload of a quarter", 0, 0.25, 0, true, {{-90, -0.1}, {-0.1, 0}}, {-0.1, 0}},
        {"overload past a full turn", 0, 1.2, 0, true, {{-90, 341.9}, {341.9, 342}}, {341.9, 342}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircleSegmentShape shape{.startPercent = c.start,
                                 .endPercent = c.end,
                                 .offsetAngle = Angle::degrees(c.offsetDegrees),
                                 .radius = kRadius,
                                 .lineWidth = kLineWidth,
                                 .roundStroke = c.round};
        Outline outline = outlineOf(shape.path(kRect));
        ASSERT_EQ(outline.innerArcs.size(), c.innerArcs.size());
        for (size_t i = 0; i < c.innerArcs.size(); ++i) {
            EXPECT_NEAR(outline.innerArcs[i].first, c.innerArcs[i].first, 1e-9);
            EXPECT_NEAR(outline.innerArcs[i].second, c.innerArcs[i].second, 1e-9);
        }
        ASSERT_EQ(outline.capCenters.size(), c.capAngles.size());
        for (size_t i = 0; i < c.capAngles.size(); ++i) {
            platform::Point expected = onRing(c.capAngles[i]);
            EXPECT_NEAR(outline.capCenters[i].x, expected.x, 1e-9);
            EXPECT_NEAR(outline.capCenters[i].y, expected.y, 1e-9);
        }
    }
}

TEST(CircleSegmentShape, EqualEndsDrawNothingEvenWithARoundEnd) {
    // Zero-length segments at the start, middle and end of a full turn each give an empty path,
    // despite roundStroke.
    for (double at : {0.0, 0.3, 1.0}) {
        SCOPED_TRACE(at);
        CircleSegmentShape shape{.startPercent = at,
                                 .endPercent = at,
                                 .offsetAngle = Angle::degrees(1),
                                 .radius = kRadius,
                                 .lineWidth = kLineWidth,
                                 .roundStroke = true};
        EXPECT_TRUE(shape.path(kRect).isEmpty());
    }
}

}  // namespace
}  // namespace vimo

/*
 * Keeps a path as a list of move, line, arc and close elements, and turns it into the filled
 * outline of its stroke. strokedPath walks the elements into straight and arc segments with unit
 * end tangents, one list per subpath. It passes each finished list to OutlineBuilder, which
 * appends closed pieces to the output: a band for each segment, a wedge or disc at each joint, and
 * caps at the ends of open subpaths. The pieces overlap rather than being merged, and all of them
 * turn the same way, so the non-zero rule fills their union.
 */
#include "Path.h"

#include <cmath>
#include <optional>
#include <utility>

namespace platform {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

Point add(Point p, Point v, double scale) { return {p.x + v.x * scale, p.y + v.y * scale}; }
Point leftNormal(Point t) { return {-t.y, t.x}; }
double angleOf(Point v) { return std::atan2(v.y, v.x); }

// One drawn piece of a subpath: a straight line or an arc, with its unit
// tangents at both ends.
struct Segment {
    bool isArc = false;
    Point start, end;
    Point center;
    double radius = 0;
    double startAngle = 0, endAngle = 0;
    Point startTangent, endTangent;
};

Point arcPoint(Point c, double r, double a) { return {c.x + r * std::cos(a), c.y + r * std::sin(a)}; }

// The arc of `radius` (which may be negative: the arc through the opposite
// points) from a to b in the sweep direction of a→b.
PathElement arcElement(Point center, double radius, double a, double b) {
    // A negative radius comes up when the half width exceeds the arc's radius. Turning both angles
    // by π puts the points on the opposite side of the centre, so radius -1 at angle 0 lands where
    // radius 1 at angle π does.
    PathElement e{PathElement::Kind::arc, {}, center, radius, Angle::radians(a), Angle::radians(b)};
    if (radius < 0) {
        e.radius = -radius;
        e.startAngle = Angle::radians(a + std::numbers::pi);
        e.endAngle = Angle::radians(b + std::numbers::pi);
    }
    return e;
}

class OutlineBuilder {
public:
    OutlineBuilder(const StrokeStyle& style, Path& out) : halfWidth_(style.lineWidth / 2), style_(style), out_(out) {}

    void subpath(const std::vector<Segment>& segments, bool closed) {
        // No segments, or a line width that is not positive, adds nothing to the outline.
        if (segments.empty() || halfWidth_ <= 0)
            return;
        for (const auto& s : segments)
            body(s);
        for (std::size_t i = 1; i < segments.size(); ++i)
            join(segments[i - 1].end, segments[i - 1].endTangent, segments[i].startTangent);
        if (closed) {
            // A closed subpath joins its last segment back to its first instead of getting caps.
            join(segments.back().end, segments.back().endTangent, segments.front().startTangent);
        } else {
            startCap(segments.front().start, segments.front().startTangent);
            endCap(segments.back().end, segments.back().endTangent);
        }
    }

private:
    // Every piece is built to run the same way round as a line's outline
    // (left side forward, right side back), so non-zero filling unites them.
    void body(const Segment& s) {
        double h = halfWidth_;
        if (!s.isArc) {
            Point n = leftNormal(s.startTangent);
            out_.move(add(s.start, n, h));
            out_.addLine(add(s.end, n, h));
            out_.addLine(add(s.end, n, -h));
            out_.addLine(add(s.start, n, -h));
            out_.closeSubpath();
            return;
        }
        // Sweeping towards larger angles the left side is the inner one.
        double side = s.endAngle >= s.startAngle ? -1 : 1;
        // Example: sweeping from 0 to π/2 with radius 10 and half width 2 gives side -1, so the
        // left edge runs forward at radius 8 and the right edge runs back at radius 12.
        double left = s.radius + side * h;
        double right = s.radius - side * h;
        append(arcElement(s.center, left, s.startAngle, s.endAngle), true);
        append(arcElement(s.center, right, s.endAngle, s.startAngle), false);
        out_.closeSubpath();
    }

    void append(const PathElement& arc, bool first) {
        if (first)
            out_.move(arcPoint(arc.center, arc.radius, arc.startAngle.radians()));
        // Passing clockwise as the sign of the sweep means addArc never adds turns, so the element
        // keeps exactly the angles given.
        out_.addArc(arc.center, arc.radius, arc.startAngle, arc.endAngle, arc.endAngle < arc.startAngle);
    }

    void endCap(Point p, Point t) {
        Point n = leftNormal(t);
        double h = halfWidth_;
        if (style_.lineCap == LineCap::round) {
            double a = angleOf(n);
            out_.move(add(p, n, h));
            // The half disc starts at the left edge and sweeps by π towards smaller angles. It
            // passes through a - π/2, the direction of the tangent, so it bulges forwards.
            out_.addArc(p, h, Angle::radians(a), Angle::radians(a - std::numbers::pi), true);
            out_.closeSubpath();
        } else if (style_.lineCap == LineCap::square) {
            out_.move(add(p, n, h));
            // The square cap extends the end by half the width along the tangent.
            out_.addLine(add(add(p, n, h), t, h));
            out_.addLine(add(add(p, n, -h), t, h));
            out_.addLine(add(p, n, -h));
            out_.closeSubpath();
        }
    }

    // Reversing the tangent makes the start cap reach backwards from the first point.
    void startCap(Point p, Point t) { endCap(p, {-t.x, -t.y}); }

    void join(Point p, Point incoming, Point outgoing) {
        double cross = incoming.x * outgoing.y - incoming.y * outgoing.x;
        double dot = incoming.x * outgoing.x + incoming.y * outgoing.y;
        // Only tangents that point the same way leave no gap; a U-turn, with dot below zero, still
        // gets a join.
        if (std::abs(cross) < 1e-12 && dot > 0)
            return;  // straight on: the bodies already meet
        double h = halfWidth_;
        if (style_.lineJoin == LineJoin::round) {
            // A round join is a whole disc of half the width around the joint, so it covers any
            // angle of turn.
            out_.move(add(p, {1, 0}, h));
            out_.addArc(p, h, Angle::radians(0), Angle::radians(-kTwoPi), true);
            out_.closeSubpath();
            return;
        }
        // The gap opens on the outer side of the turn.
        double side = cross > 0 ? -1 : 1;
        Point a = add(p, leftNormal(incoming), side * h);
        Point b = add(p, leftNormal(outgoing), side * h);
        // Same turning sense as the bodies: negative shoelace area.
        double area = (a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x);
        // Swapping keeps the wedge turning with the bodies; turned the other way, non-zero filling
        // would leave holes where it overlaps them.
        if (area > 0)
            std::swap(a, b);
        out_.move(p);
        out_.addLine(a);
        out_.addLine(b);
        out_.closeSubpath();
    }

    double halfWidth_;
    StrokeStyle style_;
    Path& out_;
};

Point unit(Point from, Point to) {
    double dx = to.x - from.x, dy = to.y - from.y;
    double len = std::hypot(dx, dy);
    // Needs distinct points; lineTo calls this only when they differ.
    return {dx / len, dy / len};
}

}  // namespace

void Path::move(Point to) { elements_.push_back({PathElement::Kind::move, to, {}, 0, {}, {}}); }

void Path::addLine(Point to) {
    // A line into an empty path first starts a subpath at its own point, so the first element is
    // always a move.
    if (elements_.empty())
        move(to);
    elements_.push_back({PathElement::Kind::line, to, {}, 0, {}, {}});
}

void Path::addArc(Point center, double radius, Angle startAngle, Angle endAngle, bool clockwise) {
    double start = startAngle.radians();
    double end = endAngle.radians();
    // Counter-clockwise from 90° to 0° raises the end by one turn to 360°, a sweep of 270°.
    // Clockwise from 0° to 90° lowers the end to -270°.
    if (!clockwise && end < start)
        end += std::ceil((start - end) / kTwoPi) * kTwoPi;
    else if (clockwise && end > start)
        end -= std::ceil((end - start) / kTwoPi) * kTwoPi;
    elements_.push_back(
        {PathElement::Kind::arc, {}, center, radius, startAngle, Angle::radians(end)});
}

void Path::closeSubpath() {
    // A close is not recorded on an empty path.
    if (!elements_.empty())
        elements_.push_back({PathElement::Kind::close, {}, {}, 0, {}, {}});
}

void Path::addPath(const Path& other) { elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end()); }

Path Path::offsetBy(double dx, double dy) const& { return Path(*this).offsetBy(dx, dy); }

Path Path::offsetBy(double dx, double dy) && {
    for (auto& e : elements_) {
        // Both point and centre move for every element, whichever one its kind uses; radius and
        // angles stay unchanged.
        e.point = {e.point.x + dx, e.point.y + dy};
        e.center = {e.center.x + dx, e.center.y + dy};
    }
    return std::move(*this);
}

Path Path::strokedPath(const StrokeStyle& style) const {
    Path out;
    // Room for a body and a join for each element, and two caps: most
    // outlines are made without growing.
    out.elements_.reserve(elements_.size() * 9 + 10);
    OutlineBuilder builder(style, out);
    std::vector<Segment> segments;
    segments.reserve(elements_.size());
    // There is no current point until the first move or arc, and a line before then only sets it.
    std::optional<Point> current;
    Point subpathStart;

    auto finish = [&](bool closed) {
        builder.subpath(segments, closed);
        segments.clear();
    };
    auto lineTo = [&](Point to) {
        if (current && (to.x != current->x || to.y != current->y)) {
            Point t = unit(*current, to);
            segments.push_back({false, *current, to, {}, 0, 0, 0, t, t});
        }
        current = to;
    };

    for (const auto& e : elements_) {
        switch (e.kind) {
        case PathElement::Kind::move:
            // A move finishes the subpath so far as an open one, with caps.
            finish(false);
            current = e.point;
            subpathStart = e.point;
            break;
        case PathElement::Kind::line:
            lineTo(e.point);
            break;
        case PathElement::Kind::arc: {
            double a = e.startAngle.radians(), b = e.endAngle.radians();
            Point start = arcPoint(e.center, e.radius, a);
            // With a current point, the arc is reached by a straight segment; otherwise its start
            // begins the subpath.
            if (current)
                lineTo(start);
            else
                current = subpathStart = start;
            // A zero sweep or a radius that is not positive adds nothing beyond that connecting
            // line, and leaves the current point at the arc's start.
            if (a != b && e.radius > 0) {
                double dir = b > a ? 1 : -1;
                // The derivative of (cos, sin), signed by the direction of the sweep, gives the
                // unit direction of travel at each end.
                Point t0{-std::sin(a) * dir, std::cos(a) * dir};
                Point t1{-std::sin(b) * dir, std::cos(b) * dir};
                Point end = arcPoint(e.center, e.radius, b);
                segments.push_back({true, start, end, e.center, e.radius, a, b, t0, t1});
                current = end;
            }
            break;
        }
        case PathElement::Kind::close:
            if (current) {
                // The closing line is added only when the last point differs from the start; the
                // subpath then ends with a join back to its first segment.
                lineTo(subpathStart);
                finish(true);
            }
            // After a close, drawing continues from the subpath's start.
            current = subpathStart;
            break;
        }
    }
    // Gives a trailing open subpath its caps.
    finish(false);
    return out;
}

}  // namespace platform

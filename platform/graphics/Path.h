#pragma once

#include "Geometry.h"

#include <vector>

namespace platform {

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

struct StrokeStyle {
    double lineWidth = 1;
    LineCap lineCap = LineCap::butt;
    LineJoin lineJoin = LineJoin::miter;
    double miterLimit = 10;
    friend bool operator==(const StrokeStyle&, const StrokeStyle&) = default;
};

// One step of a path. An arc sweeps from startAngle to endAngle: towards
// larger angles (clockwise on screen) when endAngle > startAngle, towards
// smaller ones otherwise, and may sweep more than a full turn. Like every
// drawing library's arc, it first draws a line from the current point to its
// start, or starts a new subpath there when there is no current point.
struct PathElement {
    enum class Kind { move, line, arc, close };

    Kind kind = Kind::move;
    Point point;   // move, line
    Point center;  // arc
    double radius = 0;
    Angle startAngle;
    Angle endAngle;

    friend bool operator==(const PathElement&, const PathElement&) = default;
};

// A path value made of lines and circular arcs.
class Path {
public:
    Path() = default;

    void move(Point to);
    void addLine(Point to);
    // The arc of the phone's path operation: with `clockwise` false it sweeps
    // from `startAngle` towards larger angles (an end below the start is
    // raised by whole turns first); with `clockwise` true towards smaller
    // ones. An end beyond a full turn is kept, so 90° to 480° sweeps 390°.
    void addArc(Point center, double radius, Angle startAngle, Angle endAngle, bool clockwise);
    void closeSubpath();
    void addPath(const Path& other);

    // The outline that a stroke of this path in `style` covers, as closed
    // subpaths to fill with the non-zero rule. Every subpath of the outline
    // turns the same way, so overlapping pieces stay filled. Joins between
    // consecutive elements are bevelled (a miter join is drawn as a bevel).
    Path strokedPath(const StrokeStyle& style) const;

    // The path moved by (dx, dy); a temporary path is moved in place.
    Path offsetBy(double dx, double dy) const&;
    Path offsetBy(double dx, double dy) &&;

    bool isEmpty() const { return elements_.empty(); }
    const std::vector<PathElement>& elements() const { return elements_; }

    friend bool operator==(const Path&, const Path&) = default;

private:
    std::vector<PathElement> elements_;
};

}  // namespace platform

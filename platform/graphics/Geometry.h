#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// Drawing coordinates are points with y growing downwards, as on the phone.
struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr double minX() const { return origin.x; }
    constexpr double minY() const { return origin.y; }
    constexpr double maxX() const { return origin.x + size.width; }
    constexpr double maxY() const { return origin.y + size.height; }
    constexpr double width() const { return size.width; }
    constexpr double height() const { return size.height; }
    constexpr Point center() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    // Edges count as inside, so that a tap on a shared border finds a node.
    constexpr bool contains(Point p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    constexpr Rect offsetBy(double dx, double dy) const { return {{origin.x + dx, origin.y + dy}, size}; }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// An angle, kept in radians. 0 points to 3 o'clock; with y growing downwards
// larger angles turn clockwise on screen.
class Angle {
public:
    constexpr Angle() = default;
    static constexpr Angle radians(double value) { return Angle(value); }
    // The value times π/180, as the widgets' drawing rules convert.
    static constexpr Angle degrees(double value) { return Angle(value * (std::numbers::pi / 180.0)); }

    constexpr double radians() const { return radians_; }
    constexpr double degrees() const { return radians_ * (180.0 / std::numbers::pi); }

    friend constexpr Angle operator+(Angle a, Angle b) { return Angle(a.radians_ + b.radians_); }
    friend constexpr Angle operator-(Angle a, Angle b) { return Angle(a.radians_ - b.radians_); }
    friend constexpr bool operator==(Angle, Angle) = default;
    friend constexpr auto operator<=>(Angle a, Angle b) { return a.radians_ <=> b.radians_; }

private:
    constexpr explicit Angle(double value) : radians_(value) {}
    double radians_ = 0;
};

// Distances added around each edge; negative values reach outwards.
struct EdgeInsets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

}  // namespace platform

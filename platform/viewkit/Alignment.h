/*
 * Holds the alignment values used in layout: a horizontal and a vertical choice paired together,
 * named constants for the nine usual pairs, and a bit set of edges for padding only some sides.
 * Each named constant keeps centre on the axis its name does not mention. Edges are combined with
 * | and tested with contains.
 */
#pragma once

namespace platform::view {

enum class HorizontalAlignment { leading, center, trailing };

// The text baselines line children up on the baseline of their first (or
// last) line of text; a child without text counts its bottom edge as both.
enum class VerticalAlignment { top, center, bottom, firstTextBaseline, lastTextBaseline };

struct Alignment {
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;

    static const Alignment center;
    static const Alignment leading;
    static const Alignment trailing;
    static const Alignment top;
    static const Alignment bottom;
    static const Alignment topLeading;
    static const Alignment topTrailing;
    static const Alignment bottomLeading;
    static const Alignment bottomTrailing;

    // The defaulted equality compares both axes, so leading differs from topLeading even though
    // both are leading horizontally.
    friend bool operator==(const Alignment&, const Alignment&) = default;
};

inline constexpr Alignment Alignment::center{HorizontalAlignment::center, VerticalAlignment::center};
inline constexpr Alignment Alignment::leading{HorizontalAlignment::leading, VerticalAlignment::center};
inline constexpr Alignment Alignment::trailing{HorizontalAlignment::trailing, VerticalAlignment::center};
inline constexpr Alignment Alignment::top{HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottom{HorizontalAlignment::center, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::topLeading{HorizontalAlignment::leading, VerticalAlignment::top};
inline constexpr Alignment Alignment::topTrailing{HorizontalAlignment::trailing, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottomLeading{HorizontalAlignment::leading, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottomTrailing{HorizontalAlignment::trailing, VerticalAlignment::bottom};

// A set of edges, for padding some of them.
enum class Edges : unsigned {
    // Each single edge is its own bit, so the combined values are unions: vertical is top and
    // bottom, horizontal is leading and trailing, and all is every bit.
    top = 1,
    leading = 2,
    bottom = 4,
    trailing = 8,
    vertical = 1 | 4,
    horizontal = 2 | 8,
    all = 15,
};

constexpr Edges operator|(Edges a, Edges b) { return Edges(unsigned(a) | unsigned(b)); }
// Asks for every bit of edge to be in set, so contains(all, horizontal) is true but contains(top,
// vertical) is false.
constexpr bool contains(Edges set, Edges edge) { return (unsigned(set) & unsigned(edge)) == unsigned(edge); }

}  // namespace platform::view

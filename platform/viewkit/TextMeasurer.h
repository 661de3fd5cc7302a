#pragma once

#include "Font.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform::view {

// A run to measure: its text (a timer run as it reads at the layout date)
// and its resolved font.
struct MeasuredRun {
    std::string text{};
    Font font{};
};

// One line of a measured text, in points, and where it lies in the runs'
// joined text, in bytes (the line break after it is not part of it).
struct TextLine {
    double width = 0;
    double height = 0;
    double baseline = 0;  // from the line's top
    std::size_t start = 0;
    std::size_t length = 0;
};

// Measures text for the layout. The layout decides how many of the lines
// it shows; the measurer only breaks them.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The lines of the runs joined, broken at "\n" and, when `maxWidth` is
    // given, wrapped so that no line is wider where a break is possible.
    // An empty text is one empty line of the first run's font.
    virtual std::vector<TextLine> measure(const std::vector<MeasuredRun>& runs,
                                          std::optional<double> maxWidth) const = 0;
};

}  // namespace platform::view

#pragma once

#include "platform/graphics/Geometry.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace vimo::test {

// A colour with 8-bit components, not premultiplied.
struct Rgba8 {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba8& c) {
    return os << "rgba(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

// Whether every component is within `tolerance` of the other's.
bool near(const Rgba8& a, const Rgba8& b, int tolerance = 3);

// The pixels of a PNG file; empty when it cannot be read.
class RenderedPixels {
public:
    explicit RenderedPixels(const std::filesystem::path& png);

    bool empty() const { return pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    Rgba8 at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    // The pixel under a point of a drawing made at `scale`.
    Rgba8 atPoint(platform::Point point, double scale = 2) const { return at(int(point.x * scale), int(point.y * scale)); }

    friend bool operator==(const RenderedPixels&, const RenderedPixels&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba8> pixels_;
};

}  // namespace vimo::test

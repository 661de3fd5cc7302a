/*
 * Loads a PNG through cairo into plain, non-premultiplied 8-bit pixels for the renderer tests to
 * probe, and compares two colours channel by channel.
 */
#include "RenderedPixels.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>

namespace vimo::test {

// Every channel, alpha included, must be within tolerance: (10,20,30,255) and (13,17,30,255) are
// near at 3 but not at 2.
bool near(const Rgba8& a, const Rgba8& b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

RenderedPixels::RenderedPixels(const std::filesystem::path& png) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
    // When cairo cannot read the file, the size stays 0 by 0 and no pixels are added, which
    // empty() then reports.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        width_ = cairo_image_surface_get_width(surface);
        height_ = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        // Rows are stride bytes apart, which can be more than width times four, so each row starts
        // at data + y * stride.
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
                // Each pixel is one 32-bit word, with alpha in the top byte and red, green and
                // blue below it.
                int alpha = int(p >> 24);
                // cairo keeps colours premultiplied by their alpha.
                auto plain = [alpha](int c) { return alpha == 0 ? 0 : (c * 255 + alpha / 2) / alpha; };
                // Dividing by alpha undoes the premultiplication, and adding alpha/2 rounds the
                // result: a stored 64 at alpha 128 gives (16320 + 64) / 128 = 128. A fully
                // transparent pixel comes out as 0,0,0,0.
                pixels_.push_back({plain(int(p >> 16) & 0xFF), plain(int(p >> 8) & 0xFF), plain(int(p) & 0xFF), alpha});
            }
        }
    }
    // The surface is destroyed whether or not the load succeeded.
    cairo_surface_destroy(surface);
}

}  // namespace vimo::test

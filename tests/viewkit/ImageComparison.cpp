/*
 * Compares a rendered PNG with a reference PNG of the same name, both loaded through cairo. They
 * pass when no channel of any pixel differs by more than the tolerance. A diff image is built at
 * the same size: differing pixels are marked opaque red, and the others show the reference faded
 * towards white. The actual image and the diff are only written to disk on a mismatch. Setting an
 * environment variable turns the call into a copy over the reference with no comparison.
 */
#include "ImageComparison.h"

#include "tests/support/TempDir.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace vimo::test {

namespace {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Returns an empty pointer when cairo could not read the file, so callers test with `!`. The error
// surface is still destroyed by reset.
SurfacePtr readPNG(const std::filesystem::path& path) {
    SurfacePtr surface(cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) surface.reset();
    return surface;
}

uint32_t pixel(cairo_surface_t* surface, int x, int y) {
    // Cairo rows are `stride` bytes apart, which may be more than width × 4, so each row is found
    // through the stride.
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

// Largest difference over all four bytes, alpha included. 0xFF102030 against 0xFF10203A gives 10.
int channelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// The reference pixel washed out towards white, opaque.
uint32_t faded(uint32_t argb) {
    uint32_t out = 0xFF000000;
    // Maps each colour channel c to 192 + c/4, so 0 becomes 192 and 255 becomes 255. Every
    // reference pixel comes out light and opaque, and red marks stand out.
    for (int shift = 0; shift < 24; shift += 8) out |= (192 + ((argb >> shift) & 0xFF) / 4) << shift;
    return out;
}

}  // namespace

::testing::AssertionResult matchesReference(const std::filesystem::path& actualPath, const std::string& referenceName,
                                            int tolerance) {
    std::filesystem::path referencePath = testResources() / "viewkit" / (referenceName + ".png");
    // Any value, even an empty one, turns on update mode. The reference is overwritten before
    // anything is read or compared.
    if (std::getenv("VIMO_UPDATE_REFERENCES")) {
        std::filesystem::copy_file(actualPath, referencePath, std::filesystem::copy_options::overwrite_existing);
        return ::testing::AssertionSuccess() << "reference " << referencePath << " updated";
    }
    SurfacePtr actual = readPNG(actualPath);
    SurfacePtr reference = readPNG(referencePath);
    if (!actual) return ::testing::AssertionFailure() << "no PNG at " << actualPath;
    if (!reference) return ::testing::AssertionFailure() << "no reference image at " << referencePath;

    int width = cairo_image_surface_get_width(actual.get());
    int height = cairo_image_surface_get_height(actual.get());
    // Artifacts go under the process's working folder at the time of the call.
    std::filesystem::path outputDir = std::filesystem::current_path() / "render-output";
    if (width != cairo_image_surface_get_width(reference.get()) ||
        height != cairo_image_surface_get_height(reference.get())) {
        // Sizes differ, so no diff can be made. Only the actual image is kept.
        std::filesystem::create_directories(outputDir);
        std::filesystem::copy_file(actualPath, outputDir / (referenceName + ".actual.png"),
                                   std::filesystem::copy_options::overwrite_existing);
        return ::testing::AssertionFailure() << "size " << width << "x" << height << " differs from the reference's";
    }

    SurfacePtr diff(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    // Cairo requires a flush before the pixel data is written directly, and a mark_dirty
    // afterwards, which happens after the loop.
    cairo_surface_flush(diff.get());
    int differing = 0;
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(diff.get()) +
                                                y * cairo_image_surface_get_stride(diff.get()));
        for (int x = 0; x < width; ++x) {
            uint32_t expected = pixel(reference.get(), x, y);
            int difference = channelDifference(pixel(actual.get(), x, y), expected);
            worst = std::max(worst, difference);
            // Equal to the tolerance still passes.
            if (difference > tolerance) {
                ++differing;
                row[x] = 0xFFFF0000;
            } else {
                row[x] = faded(expected);
            }
        }
    }
    cairo_surface_mark_dirty(diff.get());
    // On a match nothing is written, so stale artifacts from earlier runs stay in render-output.
    if (differing == 0) return ::testing::AssertionSuccess();

    std::filesystem::create_directories(outputDir);
    std::filesystem::copy_file(actualPath, outputDir / (referenceName + ".actual.png"),
                               std::filesystem::copy_options::overwrite_existing);
    cairo_surface_write_to_png(diff.get(), (outputDir / (referenceName + ".diff.png")).c_str());
    return ::testing::AssertionFailure() << differing << " pixels differ from " << referencePath
                                         << " by more than " << tolerance << " (worst " << worst << "); see "
                                         << outputDir;
}

}  // namespace vimo::test

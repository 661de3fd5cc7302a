#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _RsvgHandle RsvgHandle;

namespace platform::view {

// One SVG document read with librsvg. Its user units count as points, so a
// file with width="20" is 20 points wide.
class SvgImage {
    struct Key {};

public:
    SvgImage(Key, RsvgHandle* handle, Size size) : handle_(handle), size_(size) {}

    // None, with librsvg's reason in `error`, when the file cannot be read or
    // is no SVG.
    static std::shared_ptr<const SvgImage> load(const std::filesystem::path& path, std::string& error);

    ~SvgImage();
    SvgImage(const SvgImage&) = delete;
    SvgImage& operator=(const SvgImage&) = delete;

    // The document's width and height; its viewBox size when it gives none.
    Size intrinsicSize() const { return size_; }

    // Draws the document scaled into `rect`, keeping its aspect ratio as its
    // preserveAspectRatio says. With a tint (a plain colour) only the
    // document's alpha counts: what it covers takes the tint, as template
    // images are drawn.
    void draw(cairo_t* cr, const Rect& rect, const std::optional<Color>& tint) const;

private:
    RsvgHandle* handle_;
    Size size_;
    // A librsvg handle must not draw on two threads at once.
    mutable std::mutex mutex_;
};

}  // namespace platform::view

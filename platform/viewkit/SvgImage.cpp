/*
 * Loads an SVG file into a librsvg handle, fixes its size once at load, and draws it with cairo,
 * either as it is or as a mask painted in a plain colour.
 */
#include "SvgImage.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace platform::view {

namespace {

std::string takeMessage(GError* error) {
    std::string message = error ? error->message : "unknown error";
    // The GError is freed once its message is copied, so callers hold only the string.
    if (error) g_error_free(error);
    return message;
}

}  // namespace

std::shared_ptr<const SvgImage> SvgImage::load(const std::filesystem::path& path, std::string& error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) {
        error = takeMessage(gerror);
        return nullptr;
    }
    Size size;
    gdouble width = 0;
    gdouble height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        size = {width, height};
    } else {
        gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
        RsvgLength w, h;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
        if (hasViewBox) size = {viewBox.width, viewBox.height};
    }
    if (!(size.width > 0 && size.height > 0)) {
        // No SvgImage owns the handle yet, so it is released here.
        g_object_unref(handle);
        error = "the document gives no size";
        return nullptr;
    }
    return std::make_shared<SvgImage>(Key{}, handle, size);
}

SvgImage::~SvgImage() { g_object_unref(handle_); }

void SvgImage::draw(cairo_t* cr, const Rect& rect, const std::optional<Color>& tint) const {
    if (!(rect.width() > 0 && rect.height() > 0)) return;
    RsvgRectangle viewport{rect.minX(), rect.minY(), rect.width(), rect.height()};
    std::lock_guard lock(mutex_);
    cairo_save(cr);
    // With a tint, the document is drawn into a group and then used as a mask, so only its alpha
    // reaches the target, in the tint colour.
    if (tint) cairo_push_group(cr);
    GError* gerror = nullptr;
    // A document that fails half-way leaves what it drew; there is nothing
    // better to show in its place.
    if (!rsvg_handle_render_document(handle_, cr, &viewport, &gerror)) g_clear_error(&gerror);
    if (tint) {
        cairo_pattern_t* shape = cairo_pop_group(cr);
        cairo_set_source_rgba(cr, tint->red(), tint->green(), tint->blue(), tint->alpha());
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
    }
    // This undoes the save, leaving the cairo context as the caller passed it.
    cairo_restore(cr);
}

}  // namespace platform::view

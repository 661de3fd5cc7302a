#include "Renderer.h"

#include "BundleImages.h"
#include "FontMap.h"
#include "TextPainter.h"
#include "platform/foundation/FileManager.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <numbers>

namespace platform::view {

namespace {

// Larger drawings are refused: a tree from outside must not make us
// allocate gigabytes.
constexpr double kMaxPixels = 16384;

struct Pass {
    cairo_t* cr;
    Appearance appearance;
    Date now;
    const FontMap& fonts;
    const BundleImages& images;
    std::vector<DrawnTextLine>* textLines;
};

void setColor(cairo_t* cr, const Color& color, Appearance appearance) {
    Color plain = color.resolved(appearance);
    cairo_set_source_rgba(cr, plain.red(), plain.green(), plain.blue(), plain.alpha());
}

// An arc of more than two turns is drawn from a start moved on by whole
// turns, so that it sweeps between one and two turns and ends where it did:
// once an arc has gone all the way round, further turns cover nothing new,
// stroked or filled by the non-zero rule (its turns all wind the same way).
// A ring thousands of times over its goal draws at once and looks the same.
void addArc(cairo_t* cr, const PathElement& e) {
    constexpr double kTurn = 2 * std::numbers::pi;
    double start = e.startAngle.radians();
    double end = e.endAngle.radians();
    double sweep = end - start;
    if (std::abs(sweep) > 2 * kTurn) {
        sweep = std::copysign(std::fmod(std::abs(sweep), kTurn) + kTurn, sweep);
        start = end - sweep;
    }
    // An angle so large that a double holds it to whole radians leaves cairo
    // halving the arc for ever; the same arc from an end within one turn.
    constexpr double kFarAngle = 1e6;
    if (std::abs(end) > kFarAngle) {
        end = std::fmod(end, kTurn);
        start = end - sweep;
    }
    // A radius far past any canvas leaves cairo cutting the arc into more
    // pieces than it can count (a radius of 1e260 drew for minutes). So
    // large an arc is all but straight where a widget draws: its chord.
    constexpr double kFarRadius = 1e6;
    if (e.radius > kFarRadius) {
        cairo_line_to(cr, e.center.x + e.radius * std::cos(start), e.center.y + e.radius * std::sin(start));
        cairo_line_to(cr, e.center.x + e.radius * std::cos(end), e.center.y + e.radius * std::sin(end));
        return;
    }
    // cairo raises an end below the start by whole turns; the path's arc
    // sweeps backwards to it instead.
    if (end >= start)
        cairo_arc(cr, e.center.x, e.center.y, e.radius, start, end);
    else
        cairo_arc_negative(cr, e.center.x, e.center.y, e.radius, start, end);
}

void addPath(cairo_t* cr, const Path& path) {
    cairo_new_path(cr);
    for (const auto& e : path.elements()) {
        switch (e.kind) {
        case PathElement::Kind::move: cairo_move_to(cr, e.point.x, e.point.y); break;
        case PathElement::Kind::line: cairo_line_to(cr, e.point.x, e.point.y); break;
        case PathElement::Kind::arc: addArc(cr, e); break;
        case PathElement::Kind::close: cairo_close_path(cr); break;
        }
    }
}

cairo_line_cap_t cairoCap(LineCap cap) {
    switch (cap) {
    case LineCap::butt: return CAIRO_LINE_CAP_BUTT;
    case LineCap::round: return CAIRO_LINE_CAP_ROUND;
    case LineCap::square: return CAIRO_LINE_CAP_SQUARE;
    }
    return CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t cairoJoin(LineJoin join) {
    switch (join) {
    case LineJoin::miter: return CAIRO_LINE_JOIN_MITER;
    case LineJoin::round: return CAIRO_LINE_JOIN_ROUND;
    case LineJoin::bevel: return CAIRO_LINE_JOIN_BEVEL;
    }
    return CAIRO_LINE_JOIN_MITER;
}

void paintShape(const RenderShape& shape, const Pass& pass) {
    cairo_t* cr = pass.cr;
    if (shape.fill) {
        addPath(cr, shape.path);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        setColor(cr, *shape.fill, pass.appearance);
        cairo_fill(cr);
    }
    if (shape.stroke && shape.strokeStyle.lineWidth > 0) {
        addPath(cr, shape.path);
        cairo_set_line_width(cr, shape.strokeStyle.lineWidth);
        cairo_set_line_cap(cr, cairoCap(shape.strokeStyle.lineCap));
        cairo_set_line_join(cr, cairoJoin(shape.strokeStyle.lineJoin));
        cairo_set_miter_limit(cr, shape.strokeStyle.miterLimit);
        setColor(cr, *shape.stroke, pass.appearance);
        cairo_stroke(cr);
    }
}

void paintNode(const RenderNode& node, const Pass& pass) {
    if (!(node.opacity > 0)) return;
    cairo_t* cr = pass.cr;
    bool translucent = node.opacity < 1;
    if (translucent) cairo_push_group(cr);

    switch (node.kind) {
    case RenderNodeKind::group:
    case RenderNodeKind::link: break;
    case RenderNodeKind::color:
        setColor(cr, node.color, pass.appearance);
        cairo_rectangle(cr, node.frame.minX(), node.frame.minY(), node.frame.width(), node.frame.height());
        cairo_fill(cr);
        break;
    case RenderNodeKind::shape: paintShape(node.shape, pass); break;
    case RenderNodeKind::text:
        paintText(cr, node.text, node.frame, pass.fonts, pass.appearance, pass.now, pass.textLines);
        break;
    case RenderNodeKind::image:
        if (auto image = pass.images.image(node.image.name)) {
            std::optional<Color> tint;
            if (node.image.tint) tint = node.image.tint->resolved(pass.appearance);
            image->draw(cr, node.frame, tint);
        }
        break;
    }
    for (const auto& child : node.children) paintNode(child, pass);

    if (translucent) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, node.opacity);
    }
}

void outlineLinks(const RenderTree& tree, cairo_t* cr) {
    const double dash[] = {3, 2};
    cairo_save(cr);
    cairo_set_source_rgba(cr, 1, 0, 0.6, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_set_dash(cr, dash, 2, 0);
    for (const RenderNode* link : linkNodes(tree)) {
        // Only the part that can show is outlined: cairo's fixed-point
        // coordinates lose a frame millions of points long, and dashing it
        // would cost millions of dashes.
        const Rect& f = link->frame;
        double left = std::max(f.minX(), -1.0), top = std::max(f.minY(), -1.0);
        double right = std::min(f.maxX(), tree.size.width + 1), bottom = std::min(f.maxY(), tree.size.height + 1);
        if (!(right >= left && bottom >= top)) continue;
        cairo_rectangle(cr, left + 0.5, top + 0.5, std::max(0.0, right - left - 1), std::max(0.0, bottom - top - 1));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The drawing size in pixels (or SVG units); none for a size or scale that
// cannot be drawn.
std::optional<std::pair<int, int>> surfaceSize(const RenderTree& tree, double scale, std::string& error) {
    double width = std::ceil(tree.size.width * scale);
    double height = std::ceil(tree.size.height * scale);
    if (!(scale > 0) || !std::isfinite(scale)) {
        error = "the scale " + std::to_string(scale) + " is not a positive number";
        return std::nullopt;
    }
    if (!(width >= 1 && height >= 1 && width <= kMaxPixels && height <= kMaxPixels)) {
        error = "a widget of " + std::to_string(tree.size.width) + " x " + std::to_string(tree.size.height) +
                " points cannot be drawn at scale " + std::to_string(scale);
        return std::nullopt;
    }
    return std::pair{int(width), int(height)};
}

std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Invisible copies of the drawn lines, laid over the glyph outlines.
std::string textLayer(const std::vector<DrawnTextLine>& lines, double scale) {
    std::string layer = "<g id=\"text\" fill-opacity=\"0\" transform=\"scale(" + std::to_string(scale) + ")\">\n";
    for (const auto& line : lines) {
        layer += "<text x=\"" + std::to_string(line.origin.x) + "\" y=\"" + std::to_string(line.origin.y) +
                 "\" font-family=\"" + escapeXml(line.face.family) + "\" font-weight=\"" +
                 std::to_string(line.face.weight) + "\" font-size=\"" + std::to_string(line.size) +
                 "\" xml:space=\"preserve\">" + escapeXml(line.text) + "</text>\n";
    }
    return layer + "</g>\n";
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void Renderer::draw(const RenderTree& tree, cairo_t* cr) const {
    drawCollectingText(tree, cr, nullptr);
}

void Renderer::drawCollectingText(const RenderTree& tree, cairo_t* cr, std::vector<DrawnTextLine>* lines) const {
    std::shared_ptr<const FontMap> fonts =
        options_.bundle ? FontMap::forBundlePath(options_.bundle->bundlePath()) : FontMap::forMainBundle();
    std::shared_ptr<BundleImages> images = BundleImages::forBundle(options_.bundle);

    cairo_save(cr);
    Color background = tree.containerBackground.value_or(
        Color::dynamic(Color::white(), Color::black()));
    setColor(cr, background, options_.appearance);
    cairo_rectangle(cr, 0, 0, tree.size.width, tree.size.height);
    cairo_fill(cr);

    cairo_font_options_t* fontOptions = cairo_font_options_create();
    cairo_font_options_set_antialias(fontOptions, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, fontOptions);
    cairo_font_options_destroy(fontOptions);

    Pass pass{cr, options_.appearance, options_.date.value_or(tree.date), *fonts, *images, lines};
    paintNode(tree.root, pass);
    if (options_.outlineLinks) outlineLinks(tree, cr);
    cairo_restore(cr);
}

namespace {

// Replaced whole, so that a viewer or a killed host never leaves a cut picture.
bool writeWhole(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    Error failure;
    if (FileManager::defaultManager()->writeAtomically(path, bytes, &failure)) return true;
    error = failure.explanation();
    return false;
}

}  // namespace

bool Renderer::writePNG(const RenderTree& tree, const std::filesystem::path& path, std::string& error) const {
    auto size = surfaceSize(tree, options_.scale, error);
    if (!size) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size->first, size->second);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, options_.scale, options_.scale);
    draw(tree, cr);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // Encoded in memory and written by us: cairo's own file path leaks its
    // buffers when the file cannot be opened.
    std::string png;
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface, appendToString, &png);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = path.string() + ": " + cairo_status_to_string(status);
        return false;
    }
    return writeWhole(path, png, error);
}

bool Renderer::writeSVG(const RenderTree& tree, const std::filesystem::path& path, std::string& error) const {
    auto size = surfaceSize(tree, options_.scale, error);
    if (!size) return false;
    std::string svg;
    std::vector<DrawnTextLine> lines;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(appendToString, &svg, size->first, size->second);
    // Pixels, so that a viewer shows the SVG at the PNG's size.
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, options_.scale, options_.scale);
    drawCollectingText(tree, cr, &lines);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = path.string() + ": " + cairo_status_to_string(status);
        return false;
    }
    if (auto end = svg.rfind("</svg>"); end != std::string::npos) svg.insert(end, textLayer(lines, options_.scale));

    return writeWhole(path, svg, error);
}

}  // namespace platform::view

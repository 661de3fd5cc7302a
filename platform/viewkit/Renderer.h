#pragma once

#include "RenderTree.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/graphics/Color.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform::view {

struct DrawnTextLine;

struct RenderOptions {
    // Pixels per point of a PNG; an SVG is scaled by the same factor.
    double scale = 2;
    Appearance appearance = Appearance::light;
    // The moment live timers read at; the tree's date when none.
    std::optional<Date> date;
    // Outlines every link's frame over the drawing, to check tap areas.
    bool outlineLinks = false;
    // Where images are looked up; the main bundle when none.
    std::shared_ptr<Bundle> bundle;
};

// Draws render trees with cairo: texts with pango through the same font map
// the layout measures with, images with librsvg.
//
// Where the tree sets no container background, the widget is drawn on the
// phone's plain widget background: white, or black in the dark appearance.
class Renderer {
public:
    explicit Renderer(RenderOptions options = {}) : options_(std::move(options)) {}

    const RenderOptions& options() const { return options_; }

    // Write the tree to a file; false, with the reason in `error`, when the
    // file cannot be written.
    bool writePNG(const RenderTree& tree, const std::filesystem::path& path, std::string& error) const;
    // The SVG carries each line of text twice: drawn as glyph outlines, so it
    // looks the same everywhere, and as invisible text, so it can be searched.
    bool writeSVG(const RenderTree& tree, const std::filesystem::path& path, std::string& error) const;

    // Draws the tree, in points, into `cr` (whose transformation the caller
    // has set up).
    void draw(const RenderTree& tree, cairo_t* cr) const;

private:
    void drawCollectingText(const RenderTree& tree, cairo_t* cr, std::vector<DrawnTextLine>* lines) const;

    RenderOptions options_;
};

}  // namespace platform::view

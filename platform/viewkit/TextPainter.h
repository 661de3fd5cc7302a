#pragma once

#include "FontMap.h"
#include "RenderTree.h"

#include "platform/foundation/Date.h"
#include "platform/graphics/Color.h"

#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform::view {

// A line of text as it was drawn, in points: where its baseline starts and
// the font of its first character.
struct DrawnTextLine {
    std::string text;
    Point origin;
    FontFace face;
    double size = 0;
    Color color;
};

// Draws a text node's runs in `frame` with pango, broken into lines as the
// layout measured them; live timers read as they do at `now`. Each line
// drawn is added to `drawn` when it is given.
void paintText(cairo_t* cr, const RenderText& text, const Rect& frame, const FontMap& fonts,
               Appearance appearance, Date now, std::vector<DrawnTextLine>* drawn = nullptr);

}  // namespace platform::view

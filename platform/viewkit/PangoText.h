#pragma once

// Text set with pango, shared by the layout's measurer and the renderer so
// that both break lines alike.

#include "Font.h"
#include "FontMap.h"
#include "TextMeasurer.h"

#include <optional>
#include <vector>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;
typedef struct _PangoLayout PangoLayout;

namespace platform::view {

// The calling thread's font map for texts that are measured, not drawn: a
// FreeType one, so that a program that only lays out loads no drawing
// library. It sets every text to the same sizes as the renderer's cairo
// font map with unhinted metrics.
PangoFontMap* measuringFontMap();
// Replaces the calling thread's measuring font map (it takes a reference);
// nullptr goes back to one on fontconfig's current configuration.
void setMeasuringFontMap(PangoFontMap* fontMap);

// Sets the context up the way every text here is set: glyphs placed at
// fractional positions, so that sizes do not depend on the scale a renderer
// draws at. Call it on a renderer's context after pango_cairo_update_context.
void configurePangoContext(PangoContext* context);

// A new context on the calling thread's measuring font map, configured;
// the caller releases it with g_object_unref.
PangoContext* createPangoContext();

// A layout of the runs joined, each in its font through `fonts`, sizes in
// points. With `width` the lines wrap at word boundaries (inside words when
// a word is wider); with `lineLimit` at most that many lines show, the last
// ending in an ellipsis. The caller releases it with g_object_unref.
PangoLayout* createPangoLayout(PangoContext* context, const FontMap& fonts, const std::vector<MeasuredRun>& runs,
                               std::optional<double> width, TextAlignment alignment,
                               std::optional<int> lineLimit = std::nullopt);

}  // namespace platform::view

/*
 * Keeps one FreeType pango font map per thread for measuring and builds pango layouts from styled
 * runs. measuringFontMap creates the thread's map on first use and setMeasuringFontMap swaps it,
 * and createPangoContext makes a configured context on that map. createPangoLayout joins the runs
 * into one UTF-8 text with a font attribute per run and an emoji family over emoji ranges. It then
 * applies an optional wrapping width, the alignment and an optional line limit. The caller owns
 * the contexts and layouts these functions return.
 */
#include "PangoText.h"

#include "EmojiRanges.h"

#include <pango/pangoft2.h>

#include <cmath>
#include <limits>
#include <string>

namespace platform::view {
namespace {

// Owns one reference to the thread's font map and releases it when the thread ends.
struct MeasuringFontMap {
    PangoFontMap* fontMap = nullptr;
    ~MeasuringFontMap() {
        if (fontMap) g_object_unref(fontMap);
    }
};

// Pango's font maps are not safe to share between threads.
thread_local MeasuringFontMap tMeasuring;

}  // namespace

PangoFontMap* measuringFontMap() {
    if (!tMeasuring.fontMap) tMeasuring.fontMap = pango_ft2_font_map_new();
    return tMeasuring.fontMap;
}

void setMeasuringFontMap(PangoFontMap* fontMap) {
    // The new map is referenced before the old one is released, so passing the map already
    // installed never drops its count to zero in between. After nullptr, the next measuringFontMap
    // call creates a fresh map.
    if (fontMap) g_object_ref(fontMap);
    if (tMeasuring.fontMap) g_object_unref(tMeasuring.fontMap);
    tMeasuring.fontMap = fontMap;
}

void configurePangoContext(PangoContext* context) { pango_context_set_round_glyph_positions(context, FALSE); }

PangoContext* createPangoContext() {
    // The context is bound to whichever map the thread has at this moment; contexts made earlier
    // keep their own map.
    PangoContext* context = pango_font_map_create_context(measuringFontMap());
    configurePangoContext(context);
    return context;
}

PangoLayout* createPangoLayout(PangoContext* context, const FontMap& fonts, const std::vector<MeasuredRun>& runs,
                               std::optional<double> width, TextAlignment alignment, std::optional<int> lineLimit) {
    PangoLayout* layout = pango_layout_new(context);
    std::string text;
    PangoAttrList* attributes = pango_attr_list_new();
    for (const auto& run : runs) {
        FontFace face = fonts.faceFor(run.font.name);
        PangoFontDescription* description = pango_font_description_new();
        pango_font_description_set_family(description, face.family.c_str());
        pango_font_description_set_weight(description, static_cast<PangoWeight>(face.weight));
        // Absolute sizes are in device units, so a point is a unit whatever
        // the context's resolution.
        double size = std::isfinite(run.font.size) ? std::max(0.0, run.font.size) : 0.0;
        // Non-finite sizes become 0 and negative ones are clamped to 0. A 16 pt run becomes 16 ×
        // PANGO_SCALE = 16384 pango units.
        pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
        PangoAttribute* attribute = pango_attr_font_desc_new(description);
        // Attribute indices are byte offsets into the joined UTF-8 text, taken before and after
        // appending the run. So a run "ab" followed by a run "é" covers bytes 0–2 and 2–4.
        attribute->start_index = static_cast<guint>(text.size());
        text += run.text;
        attribute->end_index = static_cast<guint>(text.size());
        pango_attr_list_insert(attributes, attribute);
        pango_font_description_free(description);
    }
    // With no runs, the layout keeps pango's default font.
    if (!runs.empty()) {
        // The layout's own font, for an empty text's line height.
        PangoFontDescription* description = pango_font_description_new();
        FontFace face = fonts.faceFor(runs.front().font.name);
        pango_font_description_set_family(description, face.family.c_str());
        pango_font_description_set_weight(description, static_cast<PangoWeight>(face.weight));
        pango_font_description_set_absolute_size(description,
                                                 std::max(0.0, runs.front().font.size) * PANGO_SCALE);
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);
    }
    // Inserted after the runs' fonts, so the emoji family wins over theirs.
    for (const auto& range : emojiRanges(text)) {
        PangoAttribute* attribute = pango_attr_family_new(fonts.emojiFamily().c_str());
        attribute->start_index = static_cast<guint>(range.begin);
        attribute->end_index = static_cast<guint>(range.end);
        pango_attr_list_insert(attributes, attribute);
    }
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    pango_layout_set_attributes(layout, attributes);
    // The layout holds its own reference to the list, so the local reference is released here.
    pango_attr_list_unref(attributes);

    // A width past what pango counts in is no limit at all.
    if (width && std::isfinite(*width) &&
        std::ceil(std::max(0.0, *width) * PANGO_SCALE) <= std::numeric_limits<int>::max()) {
        // Widths are rounded up to whole pango units so that the text is never given less than
        // asked: 100.3 pt is 102707.2 units and becomes 102708. With no width, or one outside
        // int's range, no wrap is set.
        pango_layout_set_width(layout, static_cast<int>(std::ceil(std::max(0.0, *width) * PANGO_SCALE)));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    switch (alignment) {
    case TextAlignment::leading: pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT); break;
    case TextAlignment::center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
    case TextAlignment::trailing: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
    }
    if (lineLimit) {
        // A negative height counts lines rather than units. A limit of 0 or below is raised to one
        // line.
        pango_layout_set_height(layout, -std::max(1, *lineLimit));
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    return layout;
}

}  // namespace platform::view

#include "TextPainter.h"

#include "PangoText.h"
#include "TimerText.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform::view {

namespace {

guint16 channel(double component) {
    return static_cast<guint16>(std::lround(std::clamp(component, 0.0, 1.0) * 65535));
}

void addColor(PangoAttrList* attributes, const Color& color, guint start, guint end) {
    PangoAttribute* foreground = pango_attr_foreground_new(channel(color.red()), channel(color.green()),
                                                           channel(color.blue()));
    // Pango reads an alpha of 0 as "not set" and draws it opaque.
    PangoAttribute* alpha = pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(color.alpha())));
    for (PangoAttribute* attribute : {foreground, alpha}) {
        attribute->start_index = start;
        attribute->end_index = end;
        pango_attr_list_insert(attributes, attribute);
    }
}

const RenderTextRun* runAt(const RenderText& text, const std::vector<std::string>& shown, std::size_t index) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        end += shown[i].size();
        if (index < end) return &text.runs[i];
    }
    return text.runs.empty() ? nullptr : &text.runs.back();
}

// The text a line shows, its elided part as an ellipsis.
std::string textOf(PangoLayoutLine* line, const char* text) {
    std::string shown;
    for (GSList* run = line->runs; run; run = run->next) {
        const PangoItem* item = static_cast<PangoGlyphItem*>(run->data)->item;
        if (item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS)
            shown += "\u2026";
        else
            shown.append(text + item->offset, static_cast<std::size_t>(item->length));
    }
    return shown;
}

}  // namespace

void paintText(cairo_t* cr, const RenderText& text, const Rect& frame, const FontMap& fonts,
               Appearance appearance, Date now, std::vector<DrawnTextLine>* drawn) {
    if (text.runs.empty()) return;
    std::vector<std::string> shown;
    std::vector<MeasuredRun> runs;
    for (const auto& run : text.runs) {
        shown.push_back(run.timerDate ? timerText(*run.timerDate, now) : run.text);
        runs.push_back({shown.back(), run.font});
    }

    PangoContext* context = createPangoContext();
    pango_cairo_update_context(cr, context);
    configurePangoContext(context);
    // The frame is as wide as the widest line the layout measured, so the
    // same width breaks the text at the same places.
    PangoLayout* layout = createPangoLayout(context, fonts, runs, std::max(0.0, frame.width()), text.alignment,
                                            text.lineLimit);

    PangoAttrList* attributes = pango_attr_list_copy(pango_layout_get_attributes(layout));
    if (!attributes) attributes = pango_attr_list_new();
    guint start = 0;
    for (std::size_t i = 0; i < text.runs.size(); ++i) {
        guint end = start + static_cast<guint>(shown[i].size());
        addColor(attributes, text.runs[i].color.resolved(appearance), start, end);
        start = end;
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);

    cairo_save(cr);
    cairo_move_to(cr, frame.minX(), frame.minY());
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);

    if (drawn) {
        const char* all = pango_layout_get_text(layout);
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            std::string lineText = textOf(line, all);
            // The break after a line, and the spaces it broke at, are not part of it.
            while (!lineText.empty() && std::isspace(static_cast<unsigned char>(lineText.back()))) lineText.pop_back();
            if (!lineText.empty()) {
                const RenderTextRun* run = runAt(text, shown, static_cast<std::size_t>(line->start_index));
                drawn->push_back({std::move(lineText),
                                  {frame.minX() + double(logical.x) / PANGO_SCALE,
                                   frame.minY() + double(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE},
                                  fonts.faceFor(run->font.name), run->font.size,
                                  run->color.resolved(appearance)});
            }
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
    }
    g_object_unref(layout);
    g_object_unref(context);
}

}  // namespace platform::view

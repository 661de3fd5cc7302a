#include "TextPainter.h"

#include "PangoText.h"
#include "TextRuns.h"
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

const RenderTextRun& runAt(const std::vector<RenderTextRun>& runs, std::size_t index) {
    std::size_t end = 0;
    for (const auto& run : runs) {
        end += run.text.size();
        if (index < end) return run;
    }
    return runs.back();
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

// A layout of `runs` (one paragraph) in their colours, at most `lineLimit`
// lines, the last one ellipsised when text is left out.
PangoLayout* paragraphLayout(PangoContext* context, const std::vector<RenderTextRun>& runs, double width,
                             TextAlignment alignment, std::optional<int> lineLimit, const FontMap& fonts,
                             Appearance appearance) {
    std::vector<MeasuredRun> measured;
    for (const auto& run : runs) measured.push_back({run.text, run.font});
    PangoLayout* layout = createPangoLayout(context, fonts, measured, width, alignment, lineLimit);
    PangoAttrList* attributes = pango_attr_list_copy(pango_layout_get_attributes(layout));
    if (!attributes) attributes = pango_attr_list_new();
    guint start = 0;
    for (const auto& run : runs) {
        guint end = start + static_cast<guint>(run.text.size());
        addColor(attributes, run.color.resolved(appearance), start, end);
        start = end;
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    return layout;
}

void collectLines(PangoLayout* layout, const std::vector<RenderTextRun>& runs, Point origin, const FontMap& fonts,
                  Appearance appearance, std::vector<DrawnTextLine>& drawn) {
    const char* all = pango_layout_get_text(layout);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        std::string lineText = textOf(line, all);
        // The spaces a line broke at are not part of it.
        while (!lineText.empty() && std::isspace(static_cast<unsigned char>(lineText.back()))) lineText.pop_back();
        if (!lineText.empty()) {
            const RenderTextRun& run = runAt(runs, static_cast<std::size_t>(line->start_index));
            drawn.push_back({std::move(lineText),
                             {origin.x + double(logical.x) / PANGO_SCALE,
                              origin.y + double(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE},
                             fonts.faceFor(run.font.name), run.font.size, run.color.resolved(appearance)});
        }
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

}  // namespace

void paintText(cairo_t* cr, const RenderText& text, const Rect& frame, const FontMap& fonts,
               Appearance appearance, Date now, std::vector<DrawnTextLine>* drawn) {
    if (text.runs.empty()) return;
    std::vector<RenderTextRun> runs = text.runs;
    for (auto& run : runs)
        if (run.timerDate) run.text = timerText(*run.timerDate, now);
    const std::string all = joinedText(runs);

    // Unhinted metrics and outlines, so that the texts keep the sizes they
    // were measured at whatever scale they are drawn at.
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_cairo_update_context(cr, context);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    configurePangoContext(context);

    // Pango limits the lines of each paragraph, not of the whole text, so
    // the paragraphs are set one by one until the line limit is used up. The
    // frame is as wide as the widest line the layout measured (or as the
    // width it had, when a line is cut), so the same width breaks the text at
    // the same places.
    const double width = std::max(0.0, frame.width());
    std::optional<int> remaining;
    if (text.lineLimit) remaining = std::max(1, *text.lineLimit);
    double top = frame.minY();
    std::size_t begin = 0;
    while (true) {
        std::size_t end = all.find('\n', begin);
        bool isLast = end == std::string::npos;
        if (isLast) end = all.size();
        std::vector<RenderTextRun> paragraph = sliceRuns(runs, begin, end);
        PangoLayout* layout = paragraphLayout(context, paragraph, width, text.alignment, remaining, fonts, appearance);
        int lines = pango_layout_get_line_count(layout);
        if (remaining && !isLast && lines >= *remaining && !pango_layout_is_ellipsized(layout)) {
            // The limit ends the text with this paragraph: its last line
            // shows that more follows.
            g_object_unref(layout);
            paragraph.back().text += "\u2026";
            layout = paragraphLayout(context, paragraph, width, text.alignment, remaining, fonts, appearance);
            lines = pango_layout_get_line_count(layout);
        }

        cairo_save(cr);
        cairo_move_to(cr, frame.minX(), top);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
        if (drawn) collectLines(layout, paragraph, {frame.minX(), top}, fonts, appearance, *drawn);

        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        top += double(logical.height) / PANGO_SCALE;
        g_object_unref(layout);
        if (remaining) *remaining -= lines;
        if (isLast || (remaining && *remaining <= 0)) break;
        begin = end + 1;
    }
    g_object_unref(context);
}

}  // namespace platform::view

#include "PangoTextMeasurer.h"

#include "PangoText.h"

#include <pango/pangocairo.h>

namespace platform::view {

std::vector<TextLine> PangoTextMeasurer::measure(const std::vector<MeasuredRun>& runs,
                                                 std::optional<double> maxWidth) const {
    PangoContext* context = createPangoContext();
    PangoLayout* layout = createPangoLayout(context, *fonts_, runs, maxWidth, TextAlignment::leading);
    std::vector<TextLine> lines;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        double top = double(logical.y) / PANGO_SCALE;
        lines.push_back({double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE,
                         double(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE - top});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    g_object_unref(context);
    return lines;
}

}  // namespace platform::view

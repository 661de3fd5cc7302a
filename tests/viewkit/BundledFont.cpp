#include "BundledFont.h"

#include "platform/viewkit/PangoText.h"
#include "tests/support/TempDir.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <pango/pangoft2.h>

#include <stdexcept>

namespace vimo::test {

void useBundledFont() {
    std::string file = (testResources() / "viewkit" / "DejaVuSans-Latin.ttf").string();
    FcConfig* config = FcConfigCreate();
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())))
        throw std::runtime_error("cannot load " + file);
    // The renderer draws through the first map, the layout measures through the second.
    PangoFontMap* drawing = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    PangoFontMap* measuring = pango_ft2_font_map_new();
    for (PangoFontMap* fontMap : {drawing, measuring}) pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
    FcConfigDestroy(config);
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(drawing));
    platform::view::setMeasuringFontMap(measuring);
    g_object_unref(drawing);
    g_object_unref(measuring);
}

void useSystemFonts() {
    pango_cairo_font_map_set_default(nullptr);
    platform::view::setMeasuringFontMap(nullptr);
}

}  // namespace vimo::test

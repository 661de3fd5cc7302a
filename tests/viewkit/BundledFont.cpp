#include "BundledFont.h"

#include "tests/support/TempDir.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <stdexcept>

namespace vimo::test {

void useBundledFont() {
    std::string file = (testResources() / "viewkit" / "DejaVuSans-Latin.ttf").string();
    FcConfig* config = FcConfigCreate();
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())))
        throw std::runtime_error("cannot load " + file);
    PangoFontMap* fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), config);
    FcConfigDestroy(config);
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(fontMap));
    g_object_unref(fontMap);
}

void useSystemFonts() { pango_cairo_font_map_set_default(nullptr); }

}  // namespace vimo::test

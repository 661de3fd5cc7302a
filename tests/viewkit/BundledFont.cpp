#include "BundledFont.h"

#include "platform/viewkit/BundleFontConfiguration.h"
#include "platform/viewkit/PangoText.h"
#include "tests/support/TempDir.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <pango/pangoft2.h>

#include <stdexcept>

namespace vimo::test {

namespace {

// A bundle's font folder and configuration, written once per process: the
// fonts linked from the resources and a cache of their own. It outlives the
// case that first asks for it.
const std::filesystem::path& fontConfigurationFile() {
    static TempDir folder = TempDir::forProcess();
    static const std::filesystem::path file = [] {
        std::filesystem::path fonts = folder / "Fonts";
        std::filesystem::create_directories(fonts);
        for (const char* name : {"DejaVuSans-Latin.ttf", "NotoColorEmoji-Food.ttf"})
            std::filesystem::create_symlink(testResources() / "viewkit" / name, fonts / name);
        std::filesystem::path conf = folder / "fonts.conf";
        writeFile(conf, "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" + fonts.string() + "</dir>\n  <cachedir>" +
                            (folder / "FontCache").string() + "</cachedir>\n</fontconfig>\n");
        return conf;
    }();
    return file;
}

}  // namespace

void useBundledFont() {
    FcConfig* config = platform::view::loadFontConfiguration(fontConfigurationFile());
    if (!config) throw std::runtime_error("cannot load the fonts of " + fontConfigurationFile().string());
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

#include "BundleFontConfiguration.h"

#include "platform/foundation/SystemLog.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace platform::view {

namespace {

// A font without outlines, such as the colour emoji font that ships one
// 109-pixel size only, comes at that size whatever size a text asks for. The
// system's configuration scales such fonts to the size asked for; the
// bundle's leaves the system's rules out, so it carries the same rule. Pango
// measures and cairo draws each font through the size and matrix that
// fontconfig prepares for it, so measuring and drawing scale alike. The rule
// multiplies, so it must run once: only in a configuration of our own. A
// text smaller than a point gets its emoji at one point: cairo cannot scale
// a bitmap to nothing.
constexpr const char* kScaleFontsWithoutOutlines = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide>
        <if>
          <less><name target="pattern">pixelsize</name><double>1</double></less>
          <double>1</double>
          <name target="pattern">pixelsize</name>
        </if>
        <name target="font">pixelsize</name>
      </divide>
    </edit>
    <edit name="matrix" mode="assign">
      <times>
        <name>matrix</name>
        <matrix><name>pixelsizefixupfactor</name><double>0</double><double>0</double><name>pixelsizefixupfactor</name></matrix>
      </times>
    </edit>
    <edit name="size" mode="assign"><divide><name>size</name><name>pixelsizefixupfactor</name></divide></edit>
  </match>
</fontconfig>
)";

}  // namespace

FcConfig* loadFontConfiguration(const std::filesystem::path& file) {
    FcConfig* config = FcConfigCreate();
    bool usable = config && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) &&
                  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kScaleFontsWithoutOutlines),
                                                 FcTrue) &&
                  FcConfigBuildFonts(config);
    FcFontSet* fonts = usable ? FcConfigGetFonts(config, FcSetSystem) : nullptr;
    if (!fonts || fonts->nfont == 0) {
        if (config) FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

void useBundleFontConfiguration(const std::filesystem::path& bundlePath) {
    static std::mutex mutex;
    static bool chosen = false;

    std::lock_guard lock(mutex);
    if (chosen) return;
    std::filesystem::path file = bundlePath / "fonts.conf";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return;
    chosen = true;

    FcConfig* config = loadFontConfiguration(file);
    if (!config) {
        SystemLog::write("The font configuration " + file.string() + " finds no font; the system's is used");
        return;
    }
    // The process keeps the configuration as its current one until it ends.
    FcConfigSetCurrent(config);
}

}  // namespace platform::view

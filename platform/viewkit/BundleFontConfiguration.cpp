#include "BundleFontConfiguration.h"

#include "platform/foundation/SystemLog.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

namespace platform::view {

FcConfig* loadFontConfiguration(const std::filesystem::path& file) {
    FcConfig* config = FcConfigCreate();
    bool usable = config && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) &&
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

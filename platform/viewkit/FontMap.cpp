/*
 * Maps product font names to fontconfig families and weights. The base is a built-in table, which
 * a bundle's Fonts.json can override entry by entry. Maps are cached per bundle path in a static
 * map behind a mutex, and the cache is cleared when ProcessState resets. Names the map does not
 * know fall back to the "system" entry.
 */
#include "FontMap.h"

#include "BundleFontConfiguration.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReading.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/SystemLog.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>

namespace platform::view {

namespace {

constexpr const char* kFontMapFile = "Fonts.json";
constexpr const char* kSystem = "system";

}  // namespace

FontMap FontMap::builtIn() {
    FontMap map;
    map.faces_ = {
        {"SFUIDisplay-Regular", {"DejaVu Sans", 400}}, {"SFUIDisplay-Semibold", {"DejaVu Sans", 600}},
        {"SFProDisplay-Bold", {"DejaVu Sans", 700}},   {"SFUIDisplay-Heavy", {"DejaVu Sans", 800}},
        {kSystem, {"DejaVu Sans", 400}},
    };
    return map;
}

std::optional<FontMap> FontMap::parse(std::string_view text, std::string& error) {
    auto parsed = readJson(text, {limits::kResourceJsonBytes, limits::kResourceJsonDepth});
    if (!parsed || !parsed->is_object()) {
        error = !parsed ? "not JSON" : "the top level is no object";
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed;
    // Parsing starts from the built-in map, so the file's entries replace or add names while the
    // other built-in names, "system" among them, stay.
    FontMap map = builtIn();
    for (const auto& [name, entry] : root.items()) {
        // One bad entry rejects the whole file rather than being skipped.
        if (!entry.is_object() || !entry.contains("family") || !entry["family"].is_string()) {
            error = "\"" + name + "\" has no family text";
            return std::nullopt;
        }
        // The weight is optional and defaults to 400. A given weight is range-checked as int64
        // before narrowing to int, so a weight of 1200 or 2.5 rejects the file.
        FontFace face{entry["family"].get<std::string>(), 400};
        if (entry.contains("weight")) {
            const auto& weight = entry["weight"];
            if (!weight.is_number_integer() || weight.get<int64_t>() < 1 || weight.get<int64_t>() > 1000) {
                error = "the weight of \"" + name + "\" is no whole number from 1 to 1000";
                return std::nullopt;
            }
            face.weight = weight.get<int>();
        }
        map.faces_[name] = std::move(face);
    }
    return map;
}

std::shared_ptr<const FontMap> FontMap::forBundlePath(const std::string& bundlePath) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const FontMap>> maps;
    // The reset hook is registered once, through the static's initialisation on the first call.
    // After a reset, the next call reads the file again.
    static const bool registered = platform::ProcessState::onReset([] {
        std::lock_guard lock(mutex);
        maps.clear();
    });
    (void)registered;

    std::lock_guard lock(mutex);
    if (auto it = maps.find(bundlePath); it != maps.end())
        return it->second;

    // This runs only on a cache miss, so once per bundle path between resets.
    useBundleFontConfiguration(bundlePath);
    auto map = std::make_shared<FontMap>(builtIn());
    std::filesystem::path file = std::filesystem::path(bundlePath) / kFontMapFile;
    // When no text is read, the built-in map is kept and nothing is logged; only a file that fails
    // to parse is logged.
    if (auto text = readFileWithinLimit(file, limits::kResourceJsonBytes)) {
        std::string error;
        if (auto parsed = parse(*text, error))
            *map = std::move(*parsed);
        else
            SystemLog::write("Font map " + file.string() + " left unused: " + error);
    }
    // A rejected file is cached as the built-in map, so its log line appears once per path.
    maps.emplace(bundlePath, map);
    return map;
}

std::shared_ptr<const FontMap> FontMap::forMainBundle() {
    auto bundle = Bundle::mainBundle();
    // Without a main bundle, a fresh built-in map is returned on each call and nothing is cached.
    if (!bundle)
        return std::make_shared<FontMap>(builtIn());
    return forBundlePath(bundle->bundlePath());
}

FontFace FontMap::faceFor(const std::string& name) const {
    if (auto it = faces_.find(name); it != faces_.end())
        return it->second;
    // at() throws if "system" is absent. Maps made by builtIn or parse always hold it, since parse
    // can only replace that entry, never remove it.
    return faces_.at(kSystem);
}

}  // namespace platform::view

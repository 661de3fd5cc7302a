/*
 * Builds and caches the named-colour tables of bundles from a JSON file at each bundle root.
 * forBundlePath reads the file once per bundle path and hands its text to parse, which checks
 * every entry and turns its hex texts into colours through colorFromHex. The result is kept in a
 * process-wide map guarded by a mutex, and colorNamed looks names up in it. A missing or rejected
 * file still leaves an empty catalogue in the map, so the file is not read again until the process
 * state is reset.
 */
#include "ColorCatalog.h"

#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReading.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/SystemLog.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>

namespace platform {
namespace {

constexpr const char* kCatalogueFile = "Colors.json";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> colorValue(const nlohmann::json& entry, const char* key, std::string& error,
                                const std::string& name) {
    auto it = entry.find(key);
    // A missing key gives none and leaves `error` untouched, which lets parse tell a left-out dark
    // value from a bad one.
    if (it == entry.end()) return std::nullopt;
    std::optional<Color> color;
    if (it->is_string()) color = ColorCatalog::colorFromHex(it->get_ref<const std::string&>());
    if (!color) error = "the " + std::string(key) + " value of \"" + name + "\" is no #RRGGBB or #RRGGBBAA text";
    return color;
}

}  // namespace

std::optional<Color> ColorCatalog::colorFromHex(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    double components[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = hexDigit(text[i]);
        int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Each pair becomes one component from 0 to 1. For "#2F7FD880", red is 0x2F = 47, so
        // 47/255 ≈ 0.184, and alpha is 128/255 ≈ 0.502. With six digits, alpha keeps its 1.
        components[i / 2] = (high * 16 + low) / 255.0;
    }
    return Color(components[0], components[1], components[2], components[3]);
}

std::optional<ColorCatalog> ColorCatalog::parse(std::string_view text, std::string& error) {
    auto parsed = readJson(text, {limits::kResourceJsonBytes, limits::kResourceJsonDepth});
    if (!parsed) {
        error = "not JSON";
        return std::nullopt;
    }
    const nlohmann::json& root = *parsed;
    if (!root.is_object()) {
        error = "the top level is no object";
        return std::nullopt;
    }
    ColorCatalog catalogue;
    for (const auto& [name, entry] : root.items()) {
        // Only the light and dark members are read; any other member of an entry is ignored.
        if (!entry.is_object() || !entry.contains("light")) {
            error = "\"" + name + "\" is no object with a light value";
            return std::nullopt;
        }
        std::optional<Color> light = colorValue(entry, "light", error, name);
        if (!light) return std::nullopt;
        std::optional<Color> dark = colorValue(entry, "dark", error, name);
        // Relies on `error` being empty on entry, as it is when forBundlePath passes a fresh
        // string.
        if (!dark && !error.empty()) return std::nullopt;
        catalogue.colors_.emplace(name, dark ? Color::dynamic(*light, *dark) : *light);
    }
    return catalogue;
}

std::shared_ptr<const ColorCatalog> ColorCatalog::forBundlePath(const std::string& bundlePath) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const ColorCatalog>> catalogues;
    // The reset hook is registered once, on the first call, and empties the cache under the same
    // mutex as lookups. Catalogues already handed out stay alive through their shared pointers.
    static const bool registered = platform::ProcessState::onReset([] {
        std::lock_guard lock(mutex);
        catalogues.clear();
    });
    (void)registered;

    // The lock is held through the file read, so concurrent first calls for one path read the file
    // only once.
    std::lock_guard lock(mutex);
    if (auto it = catalogues.find(bundlePath); it != catalogues.end()) return it->second;

    auto catalogue = std::make_shared<ColorCatalog>();
    std::filesystem::path file = std::filesystem::path(bundlePath) / kCatalogueFile;
    if (auto text = readFileWithinLimit(file, limits::kResourceJsonBytes)) {
        std::string error;
        if (auto parsed = parse(*text, error)) {
            *catalogue = std::move(*parsed);
        } else {
            SystemLog::write("Colour assets " + file.string() + " left unused: " + error);
        }
    }
    catalogues.emplace(bundlePath, catalogue);
    return catalogue;
}

std::optional<Color> ColorCatalog::colorNamed(const std::string& name) const {
    auto it = colors_.find(name);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform

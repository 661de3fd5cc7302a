#pragma once

#include "Color.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The named colours of one bundle, read from its Colors.json (the format is
// described at Color::named).
class ColorCatalog {
public:
    // The catalogue of the bundle folder at `bundlePath`, read on first use
    // and kept for the life of the process, as bundles are.
    static std::shared_ptr<const ColorCatalog> forBundlePath(const std::string& bundlePath);

    // The catalogue held by a Colors.json text; none, with the reason in
    // `error`, when the text is not in that form.
    static std::optional<ColorCatalog> parse(std::string_view text, std::string& error);

    // "#2F7FD8" or "#2F7FD880"; none for anything else.
    static std::optional<Color> colorFromHex(std::string_view text);

    std::optional<Color> colorNamed(const std::string& name) const;
    std::size_t size() const { return colors_.size(); }

private:
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace platform

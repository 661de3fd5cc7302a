#pragma once

#include "platform/foundation/Bundle.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// The look the device is drawing in; named colours may differ between the two.
enum class Appearance { light, dark };

// An sRGB colour with components from 0 to 1. A colour made from a named
// asset can carry a second value for the dark appearance; every other colour
// looks the same in both. The component getters answer the light value.
class Color {
public:
    // Clear: every component 0.
    constexpr Color() = default;
    constexpr Color(double red, double green, double blue, double alpha = 1.0) : light_{red, green, blue, alpha} {}

    static constexpr Color white() { return Color(1, 1, 1, 1); }
    static constexpr Color black() { return Color(0, 0, 0, 1); }
    static constexpr Color clear() { return Color(0, 0, 0, 0); }

    // A colour drawn as `light` in the light appearance and as `dark` in the
    // dark one (each taken with its light value).
    static Color dynamic(const Color& light, const Color& dark);

    // The colour of `name` in the colour assets of `bundle`; none when the
    // bundle has no such colour (or no bundle is given).
    //
    // The assets are one file, Colors.json, at the bundle's root: an object
    // whose members are the colour names, each an object with a "light" value
    // and an optional "dark" one (the light value when left out):
    //
    //   {"Main": {"light": "#2F7FD8", "dark": "#5AA2F0"},
    //    "Clear": {"light": "#FFFFFF00"}}
    //
    // A value is "#" and six (RRGGBB) or eight (RRGGBBAA) hexadecimal digits.
    // The file is read once per bundle. A bundle without the file has no
    // colours; a file that is not in this form counts as no colours at all
    // and says why in one system-log line, so that a broken asset file shows
    // up as a whole rather than as a few missing colours.
    static std::optional<Color> named(const std::string& name, const std::shared_ptr<Bundle>& bundle);

    constexpr double red() const { return light_.red; }
    constexpr double green() const { return light_.green; }
    constexpr double blue() const { return light_.blue; }
    constexpr double alpha() const { return light_.alpha; }

    bool isDynamic() const { return dark_.has_value(); }
    // The plain colour drawn in `appearance`.
    Color resolved(Appearance appearance) const;
    // The same colour with its alpha replaced (not multiplied), in both appearances.
    Color withAlpha(double alpha) const;

    friend bool operator==(const Color&, const Color&) = default;

private:
    struct Components {
        double red = 0;
        double green = 0;
        double blue = 0;
        double alpha = 0;
        friend bool operator==(const Components&, const Components&) = default;
    };

    Components light_;
    std::optional<Components> dark_;
};

}  // namespace platform

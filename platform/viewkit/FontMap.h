#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::view {

// An installed font: a fontconfig family and a CSS-style weight (400
// regular, 700 bold).
struct FontFace {
    std::string family{};
    int weight = 400;
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// Turns the product's font names into installed fonts, for measuring and
// drawing alike.
//
// A bundle can bring its own map, Fonts.json at its root, whose entries
// replace the built-in ones of the same name:
//
//   {"SFUIDisplay-Regular": {"family": "DejaVu Sans", "weight": 400},
//    "SFProDisplay-Bold":   {"family": "DejaVu Sans", "weight": 700}}
//
// The built-in map sends "SFUIDisplay-Regular" to DejaVu Sans 400,
// "SFUIDisplay-Semibold" to 600, "SFProDisplay-Bold" to 700 and
// "SFUIDisplay-Heavy" to 800 (fontconfig picks the nearest installed
// weight) and "system" to DejaVu Sans 400. A name the map does not know is
// drawn as "system".
//
// Emoji in any font are set in "Noto Color Emoji", so they come out in
// colour rather than as a symbol font's outlines or as empty boxes.
class FontMap {
public:
    static FontMap builtIn();

    // The map of a Fonts.json text; none, with the reason in `error`, when
    // the text is not in that form.
    static std::optional<FontMap> parse(std::string_view text, std::string& error);

    // The map of the bundle folder at `bundlePath`, read once per folder. A
    // file that is not in the form above is left unused, said in one
    // system-log line.
    static std::shared_ptr<const FontMap> forBundlePath(const std::string& bundlePath);
    // The main bundle's map; the built-in one without a main bundle.
    static std::shared_ptr<const FontMap> forMainBundle();

    FontFace faceFor(const std::string& name) const;
    const std::string& emojiFamily() const { return emojiFamily_; }

private:
    std::map<std::string, FontFace, std::less<>> faces_;
    std::string emojiFamily_ = "Noto Color Emoji";
};

}  // namespace platform::view

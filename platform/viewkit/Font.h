#pragma once

#include <string>

namespace platform::view {

// A font chosen by name and size in points. The names are the product's own
// font names ("SFUIDisplay-Regular"); the font map turns them into installed
// fonts when text is measured and drawn.
struct Font {
    std::string name{};
    double size = 17;

    static Font custom(std::string name, double size) { return Font{std::move(name), size}; }
    // The phone's body text, used where a text sets no font.
    static Font body() { return Font{"system", 17}; }

    friend bool operator==(const Font&, const Font&) = default;
};

// How the lines of a text that wraps line up within its frame.
enum class TextAlignment { leading, center, trailing };

}  // namespace platform::view

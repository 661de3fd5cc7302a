#pragma once

#include "platform/viewkit/Font.h"

namespace vimo {

// The widgets' three custom fonts; the font map finds them among the program's resources.
inline platform::view::Font regularFont(double size) { return platform::view::Font::custom("SFUIDisplay-Regular", size); }
inline platform::view::Font boldFont(double size) { return platform::view::Font::custom("SFProDisplay-Bold", size); }
inline platform::view::Font heavyFont(double size) { return platform::view::Font::custom("SFUIDisplay-Heavy", size); }

}  // namespace vimo

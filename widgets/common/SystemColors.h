#pragma once

#include "platform/graphics/Color.h"

namespace vimo {

// The phone's own red, lighter in the dark appearance; the rings draw a
// passed goal in it.
inline platform::Color systemRed() {
    return platform::Color::dynamic(platform::Color(1, 59.0 / 255, 48.0 / 255), platform::Color(1, 69.0 / 255, 58.0 / 255));
}

}  // namespace vimo

#pragma once

#include "platform/graphics/Geometry.h"

#include <optional>
#include <string_view>

namespace platform::view {

// The size an SVG document gives itself, read from its root element without
// parsing the drawing: its width and height when both are lengths in user
// units or pixels ("28", "28px"), else its viewBox's size. None when neither
// gives a positive size or the text holds no <svg> element.
std::optional<Size> svgDocumentSize(std::string_view document);

}  // namespace platform::view

#pragma once

#include "platform/graphics/Geometry.h"
#include "platform/viewkit/View.h"

#include <string>
#include <vector>

namespace vimo {

// Font size of the rows under a big circle's title, as a share of the circle's height.
inline constexpr double kBigCenterRowScale = 0.1;

// The big nutrient and fasting circles' centre: the title over the rows,
// hung from a fifth of the way down the circle.
platform::view::View bigCenterLayout(platform::Size size, const std::string& title,
                                     std::vector<platform::view::View> rows);

}  // namespace vimo

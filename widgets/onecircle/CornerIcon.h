#pragma once

#include "platform/viewkit/View.h"

namespace vimo {

// A circle's icon in its bottom-trailing corner, tinted "Main", reaching
// `overhang` points beyond the circle's box.
platform::view::View cornerIcon(const platform::view::Image& icon, double overhang);

}  // namespace vimo

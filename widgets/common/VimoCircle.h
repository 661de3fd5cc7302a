#pragma once

#include "widgets/common/Circle.h"
#include "widgets/common/CircleSize.h"

#include "platform/viewkit/View.h"

namespace vimo {

// A ring with its centre view inside, both in the circle's whole space.
struct VimoCircle {
    Circle circle;
    CircleSize size;

    platform::view::View body() const;
};

}  // namespace vimo

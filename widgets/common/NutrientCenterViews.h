#pragma once

#include "platform/viewkit/View.h"

#include <cstdint>
#include <string>

namespace vimo {

// The texts inside the nutrient circles, laid out in the circle's whole
// space; the callers localize them.

// Small four-circles widget: the amount in the middle, a caption near the bottom.
struct SmallNutrientView {
    std::string titleText;
    std::string subtitleText;

    platform::view::View body() const;
};

// Medium four-circles widget: title, amount and caption in the vertical middle.
struct MediumNutrientView {
    std::string titleText;
    std::string valueText;
    std::string subValueText;

    platform::view::View body() const;
};

// Large four-circles widget and the one-circle widget: a title, the eaten and
// left amounts with their captions, and the share of energy when there is a
// caption for it. Sizes follow the circle's height.
struct BigNutrientView {
    std::string title;
    std::string consumedValueText;
    std::string leftValueText;
    int64_t percents = 0;
    std::string eatenDescriptionText;
    std::string leftDescriptionText;
    std::string percentDesciptionText;

    platform::view::View body() const;
};

}  // namespace vimo

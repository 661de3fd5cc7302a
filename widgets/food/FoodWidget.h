#pragma once

#include "platform/widgetkit/WidgetConfiguration.h"

#include <string>

namespace vimo {

// The food widget as the bundle declares it. Its kind has a blank, unlike the
// other widgets'; the host app reloads and reports it by that text.
struct FoodWidget {
    static constexpr const char* kKind = "Food Widget";

    FoodWidget() : kind(kKind) {}

    std::string kind;

    // Medium and large, configured by FoodListTypeIntent, named in the user's language.
    platform::WidgetConfiguration body() const;
};

}  // namespace vimo

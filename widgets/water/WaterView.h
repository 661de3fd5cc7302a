#pragma once

#include "widgetdata/FourCirclesWidgetData.h"
#include "widgetdata/WidgetSettings.h"

#include "platform/foundation/Url.h"
#include "platform/viewkit/View.h"
#include "platform/widgetkit/WidgetFamily.h"

#include <optional>
#include <string>

namespace vimo {

// The water unit as the face picks its icons: cups, or a bottle for the
// larger portions in millilitres and ounces.
enum class WaterWidgetUnit { ml, oz, cup };

// The water widget's face: what is left to drink, what was drunk, the
// progress line and the buttons that add a portion in the host app. The
// family is read from the environment where the face is laid out: the
// small family shows the short unit words and one button for the last
// portion added, the medium family three buttons.
struct WaterView {
    explicit WaterView(std::optional<FourCirclesWidgetData> data);

    bool isOverGoal = false;
    std::string consumedText;
    // Share of the goal drunk, at most 1.
    float pct = 0;
    WaterWidgetUnit unit = WaterWidgetUnit::ml;
    WaterPortion lastAddedWaterPortion = WaterPortion::small;
    std::optional<FourCirclesWidgetData> data;
    double lineWidth = 20;
    std::string leftDescriptionText;
    std::string overDescriptionText;
    platform::Url waterUrl;
    platform::Url smallWaterURL;
    platform::Url mediumWaterURL;
    platform::Url bigWaterURL;
    std::string smallCupIconId = "ios14_widget_water_cup_small";
    std::string mediumCupIconId = "ios14_widget_water_cup_medium";
    std::string bigCupIconId = "ios14_widget_water_cup_large";
    std::string mediumBottleIconId = "ios14_widget_water_bottle";
    std::string bigBottleIconId = "ios14_widget_water_bottle_large";

    // The icon of a portion in the current unit: "ios14_widget_water_bottle"
    // for a medium portion in millilitres.
    const std::string& iconId(WaterPortion portion) const;
    // The link that adds a portion: "vimo://widget/water/add/1" for medium.
    const platform::Url& addURL(WaterPortion portion) const;

    platform::view::View body() const;

private:
    platform::view::View face(platform::WidgetFamily family) const;
    platform::view::View header(platform::WidgetFamily family) const;
    platform::view::View buttons(platform::WidgetFamily family) const;
};

}  // namespace vimo

/*
 * Builds a fresh bundle on each call from new instances of the five widgets, each asked for its
 * body, keeping the order listed.
 */
#include "WidgetBundle.h"

#include "widgets/fasting/FastingWidget.h"
#include "widgets/food/FoodWidget.h"
#include "widgets/fourcircles/FourCirclesWidget.h"
#include "widgets/onecircle/OneCircleWidget.h"
#include "widgets/water/WaterWidget.h"

namespace vimo {

platform::WidgetBundle VimoWidgets::body() const {
    return platform::WidgetBundle({
        FourCirclesWidget().body(),
        OneCircleWidget().body(),
        WaterWidget().body(),
        FastingWidget().body(),
        FoodWidget().body(),
    });
}

}  // namespace vimo

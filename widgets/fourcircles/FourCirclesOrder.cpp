/*
 * Orders the four nutrient circles by the user's carbs-priority setting, putting carbs second when
 * there is no data.
 */
#include "widgets/fourcircles/FourCirclesOrder.h"

namespace vimo {

std::array<NutrientType, 4> fourCirclesOrder(const std::optional<FourCirclesWidgetData>& data) {
    using enum NutrientType;
    if (!data || data->settings.isCarbsPriority) return {calories, carbs, protein, fat};
    return {calories, protein, fat, carbs};
}

}  // namespace vimo

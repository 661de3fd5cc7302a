/*
 * Computes the share of the water goal drunk, capped at 1.
 */
#include "widgets/common/WaterProgress.h"

#include <algorithm>

namespace vimo {

double waterProgress(const std::optional<FourCirclesWidgetData>& data) {
    if (!data || !data->waterData || data->waterData->goal == 0) return 0;
    const WaterData& water = *data->waterData;
    // For goal 2000 and left 500, this gives 1500 / 2000 = 0.75.
    return std::min((water.goal - water.left) / water.goal, 1.0);
}

}  // namespace vimo

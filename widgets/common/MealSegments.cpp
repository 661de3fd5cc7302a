/*
 * Keeps a running sum of the meal shares: a share of 0.2 after 0.3 gives the segment 0.3 to 0.5.
 * Ids count the segments made, so they stay consecutive.
 */
#include "widgets/common/MealSegments.h"

namespace vimo {

std::vector<CircleSegment> mealSegments(const NutrientData& nutrient) {
    std::vector<CircleSegment> segments;
    double sum = 0;
    for (double share : nutrient.mealsPercents) {
        double next = sum + share;
        if (next != sum) {
            segments.push_back({.id = static_cast<int64_t>(segments.size()), .startPercent = sum, .endPercent = next});
        }
        sum = next;
    }
    return segments;
}

}  // namespace vimo

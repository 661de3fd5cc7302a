/*
 * Builds a nutrient circle's ring and its big centre texts from the optional widget record. The
 * type picks the colour asset and the nutrient record, the settings pick one segment or one per
 * meal, and any amount past the goal goes to a red layer. Without data both builders still return
 * a value: the ring has only its track, and the texts have only their captions.
 */
#include "widgets/common/NutrientCircles.h"

#include "widgets/common/AmountTexts.h"
#include "widgets/common/MealSegments.h"
#include "widgets/common/NutrientTexts.h"
#include "widgets/common/SystemColors.h"
#include "widgets/common/WidgetColors.h"

#include "widgetdata/Localization.h"

#include "platform/viewkit/View.h"

namespace vimo {
namespace {

std::string localized(const char* key) { return localizedString(key, std::nullopt, appLanguageCode()); }

constexpr double kTrackOpacity = 0.2;

// How far past the goal the eaten amount is, in turns; 0 up to the goal.
double overload(const NutrientData& nutrient) { return nutrient.value - 1 > 0 ? nutrient.value - 1 : 0; }

}  // namespace

std::string nutrientColorName(NutrientType type) {
    switch (type) {
        case NutrientType::calories: return "CaloriesWidget";
        case NutrientType::protein: return "ProteinWidget";
        case NutrientType::carbs: return "CarbsWidget";
        case NutrientType::fat: return "FatWidget";
    }
    // Reached only for a value outside the enumerators; it falls back to calories.
    return "CaloriesWidget";
}

const NutrientData& nutrientRecord(const FourCirclesWidgetData& data, NutrientType type) {
    switch (type) {
        case NutrientType::calories: return data.caloriesData;
        case NutrientType::protein: return data.proteinData;
        case NutrientType::carbs: return data.carbsData;
        case NutrientType::fat: return data.fatData;
    }
    return data.caloriesData;
}

Circle nutrientRing(const std::optional<FourCirclesWidgetData>& data, NutrientType type) {
    const platform::Color color = widgetColor(nutrientColorName(type));
    // Starts with no segments and an overload of 0, which is what the no-data path returns;
    // segments are drawn with a 1-degree offset and a clear back colour.
    Circle circle{.segments = {},
                  .overloadPct = 0,
                  .backCircleColor = platform::view::opacity(color, kTrackOpacity),
                  .segmentCircleColor = color,
                  .segmentOffset = platform::Angle::degrees(1),
                  .overloadCircleColor = systemRed(),
                  .backSegmentColor = platform::Color::clear()};
    if (!data) return circle;
    const NutrientData& nutrient = nutrientRecord(*data, type);
    if (data->settings.isMealBreakdownOn)
        circle.segments = mealSegments(nutrient);
    else
        circle.segments = {CircleSegment{.id = 0, .startPercent = 0, .endPercent = nutrient.value}};
    circle.overloadPct = overload(nutrient);
    return circle;
}

CircleSize::big bigNutrientTexts(const std::optional<FourCirclesWidgetData>& data, NutrientType type) {
    CircleSize::big texts;
    texts.consumedText = localized("eatenLowercased");
    texts.leftText = localized("left");
    if (!data) return texts;
    const NutrientData& nutrient = nutrientRecord(*data, type);
    texts.title = nutrientTitle(data, type);
    texts.eatenValue = amountWithUnitText(data->settings, type, nutrient.eatenValue);
    texts.leftValue = amountWithUnitText(data->settings, type, nutrient.leftValue);
    // Past the goal, the left amount is labelled as the excess, with "over" in place of "left".
    if (overload(nutrient) > 0) texts.leftText = localized("over");
    if (type != NutrientType::calories) {
        // Only the macros get a share of energy; a missing percentValue shows as 0.
        texts.percents = nutrient.percentValue.value_or(0);
        texts.percentsText = percentOfEnergyText(data, type);
    }
    return texts;
}

}  // namespace vimo

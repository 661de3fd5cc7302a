/*
 * Draws the one circle for the chosen state. Each case passes the optional record through the
 * shared text and progress helpers to get the circle's inputs. It then hands those inputs to
 * VimoCircle, WaterCircle or FastingCircle.
 */
#include "widgets/onecircle/OneCircleView.h"

#include "widgets/common/FastingTexts.h"
#include "widgets/common/NutrientCircles.h"
#include "widgets/common/VimoCircle.h"
#include "widgets/common/WaterProgress.h"
#include "widgets/common/WaterTexts.h"
#include "widgets/onecircle/FastingCircle.h"
#include "widgets/onecircle/WaterCircle.h"

namespace vimo {

namespace view = platform::view;

namespace {

view::View nutrientCircle(const std::optional<FourCirclesWidgetData>& data, NutrientType type) {
    // The ring and the big texts both come from the same record and nutrient type.
    return VimoCircle{nutrientRing(data, type), CircleSize{bigNutrientTexts(data, type)}};
}

view::View waterCircle(const std::optional<FourCirclesWidgetData>& data) {
    return WaterCircle(waterProgress(data), waterConsumedText(data, false), waterLeftText(data, true),
                       waterLeftCaption(data), waterGoalPercent(data));
}

view::View fastingCircle(const std::optional<FourCirclesWidgetData>& data) {
    std::optional<platform::Date> timerDate;
    // The timer runs to one second past the fast's end; without a record or a fast there is no
    // timer date.
    if (data && data->fastingData) timerDate = data->fastingData->endDate.addingTimeInterval(1);
    // Progress, goal text, label and ring state all come from the same record, so they agree on
    // whether a fast is running.
    return FastingCircle(fastingRingPercent(data), fastingGoalHoursText(data), fastingLineLabel(data), timerDate,
                         fastingRingState(data));
}

}  // namespace

view::View OneCircleView::body() const {
    switch (state) {
        case OneCircleState::calories: return nutrientCircle(data, NutrientType::calories);
        case OneCircleState::carbs: return nutrientCircle(data, NutrientType::carbs);
        case OneCircleState::protein: return nutrientCircle(data, NutrientType::protein);
        case OneCircleState::fat: return nutrientCircle(data, NutrientType::fat);
        case OneCircleState::water: return waterCircle(data);
        case OneCircleState::fasting: return fastingCircle(data);
    }
    // Reached only if state holds a value outside the six cases; it draws carbs, the same default
    // the entry view uses.
    return nutrientCircle(data, NutrientType::carbs);
}

}  // namespace vimo

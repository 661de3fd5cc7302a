/*
 * Draws a ring from the Circle's segments and colours, then lays a centre view chosen by the
 * CircleSize case over it. CentreView is a visitor with one overload per alternative of
 * size.value. std::visit will not compile unless every alternative has an overload, so a new
 * CircleSize case needs a matching operator here.
 */
#include "widgets/common/VimoCircle.h"

#include "widgets/common/BaseCircleView.h"
#include "widgets/common/BigFastingView.h"
#include "widgets/common/NutrientCenterViews.h"

namespace vimo {
namespace {

namespace view = platform::view;

struct CentreView {
    // The small case's value becomes the title and its sub-value the subtitle.
    view::View operator()(const CircleSize::small& s) const {
        return SmallNutrientView{.titleText = s.valueText, .subtitleText = s.subValueText};
    }
    view::View operator()(const CircleSize::medium& s) const {
        return MediumNutrientView{.titleText = s.title, .valueText = s.valueText, .subValueText = s.subValueText};
    }
    // The field names differ on each side: eatenValue feeds consumedValueText, and consumedText
    // feeds eatenDescriptionText.
    view::View operator()(const CircleSize::big& s) const {
        return BigNutrientView{.title = s.title,
                               .consumedValueText = s.eatenValue,
                               .leftValueText = s.leftValue,
                               .percents = s.percents,
                               .eatenDescriptionText = s.consumedText,
                               .leftDescriptionText = s.leftText,
                               .percentDesciptionText = s.percentsText};
    }
    view::View operator()(const CircleSize::bigFasting& s) const {
        return BigFastingView{.title = s.title,
                              .descriptionValueText = s.fastingDescriptionText,
                              .remainingText = s.fastingRemaningText,
                              .timerDate = s.fastingTimerDate,
                              .fastingState = s.fastingState};
    }
};

}  // namespace

view::View VimoCircle::body() const {
    view::View ring = BaseCircleView{.segmentPcts = circle.segments,
                                     .overloadPct = circle.overloadPct,
                                     .segmentOffset = circle.segmentOffset,
                                     .backCircleColor = circle.backCircleColor,
                                     .segmentCircleColor = circle.segmentCircleColor,
                                     .overloadCircleColor = circle.overloadCircleColor,
                                     .backSegmentColor = circle.backSegmentColor};
    // The ring is listed first, so the centre view draws on top of it, with both centred in the
    // same space.
    return view::ZStack(view::Alignment::center, {ring, std::visit(CentreView{}, size.value)});
}

}  // namespace vimo

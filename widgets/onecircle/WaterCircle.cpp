/*
 * Builds the one-circle widget's water ring. The constructor stores the progress, texts and
 * percent it is given, then fills in the localized title and goal caption, the water colors and
 * the link. body places these values in a big circle with a plus icon in its corner.
 */
#include "widgets/onecircle/WaterCircle.h"

#include "widgets/common/SystemColors.h"
#include "widgets/common/VimoCircle.h"
#include "widgets/common/WidgetColors.h"
#include "widgets/onecircle/CornerIcon.h"

#include "widgetdata/HostAppURL.h"
#include "widgetdata/Localization.h"

namespace vimo {

namespace view = platform::view;

namespace {

constexpr double kIconOverhang = 5;

std::string localized(const char* key) { return localizedString(key, std::nullopt, appLanguageCode()); }

}  // namespace

WaterCircle::WaterCircle(double progressPct, std::string currentValue, std::string leftValue, std::string leftText,
                         int64_t percents)
    : progressPct(progressPct),
      currentValue(std::move(currentValue)),
      leftValue(std::move(leftValue)),
      leftText(std::move(leftText)),
      percents(percents),
      title(localized("water")),
      percentsText("% " + localized("ofGoal")),
      backCircleColor(widgetColor("WaterEmptyLine")),
      segmentCircleColor(widgetColor("Water")),
      waterUrl(hostAppURL("://widget/water/open")) {}

view::View WaterCircle::body() const {
    // A single segment from 0 to progressPct, offset by 1 degree over the "WaterEmptyLine" track,
    // with a system-red overload arc and a clear back segment.
    Circle circle{.segments = {CircleSegment{.id = 0, .startPercent = 0, .endPercent = progressPct}},
                  .overloadPct = overloadPct,
                  .backCircleColor = backCircleColor,
                  .segmentCircleColor = segmentCircleColor,
                  .segmentOffset = platform::Angle::degrees(1),
                  .overloadCircleColor = systemRed(),
                  .backSegmentColor = platform::Color::clear()};
    // The amount drunk fills eatenValue; the caller's leftText labels the left value.
    CircleSize size{CircleSize::big{.title = title,
                                    .eatenValue = currentValue,
                                    .leftValue = leftValue,
                                    .consumedText = eatenText,
                                    .leftText = leftText,
                                    .percents = percents,
                                    .percentsText = percentsText}};
    // The plus icon overhangs by 5 points. The link covers the whole stack, so a tap anywhere
    // opens the water screen.
    return view::ZStack(view::Alignment::center,
                        {VimoCircle{circle, size}, cornerIcon(view::Image("ios14_widget_plus_small"), kIconOverhang)})
        .widgetURL(waterUrl)
        .padding(0);
}

}  // namespace vimo

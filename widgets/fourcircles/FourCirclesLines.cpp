/*
 * Builds the block of progress lines under the four circles. A water line appears when the user's
 * water widget setting is on, then a fasting line when fastingLineState reports anything other
 * than none. Each line is framed to lineHeight, and the lines are stacked `spacing` apart.
 */
#include "widgets/fourcircles/FourCirclesLines.h"

#include "widgets/common/FastingTexts.h"
#include "widgets/common/ProgressLines.h"
#include "widgets/common/WaterProgress.h"
#include "widgets/common/WaterTexts.h"
#include "widgets/common/WidgetColors.h"

#include "widgetdata/HostAppURL.h"

#include <vector>

namespace vimo {

namespace view = platform::view;

constexpr double kLineWidth = 16;

view::View FourCirclesLines::body() const {
    std::vector<view::View> lines;
    if (data && data->settings.isWaterWidgetOn) {
        lines.push_back(view::View(WaterLine{.pct = waterProgress(data),
                                             .valueText = waterLeftText(data, false),
                                             .describeText = waterLeftCaption(data),
                                             .lineWidth = kLineWidth,
                                             .waterEmptyColor = widgetColor("WaterEmptyLine"),
                                             .waterProgressColor = widgetColor("Water"),
                                             .waterUrl = hostAppURL("://widget/water")})
                            .frame(std::nullopt, lineHeight));
    }
    if (FastingCircleState state = fastingLineState(data); state != FastingCircleState::none) {
        std::optional<platform::Date> timerDate;
        // The timer target is one second past the fast's end date; without a fasting record it
        // stays empty.
        if (data->fastingData) timerDate = data->fastingData->endDate.addingTimeInterval(1);
        lines.push_back(view::View(FastingLine(fastingLinePercent(data), state, timerDate, fastingLineLabel(data),
                                               hostAppURL("://widget/fasting/"), widgetColor("Fasting"), kLineWidth))
                            .frame(std::nullopt, lineHeight));
    }
    // With lineHeight 20 and spacing 8 the block is 48 points tall even with one line or none, and
    // its lines are centred in it.
    return view::VStack(view::HorizontalAlignment::center, spacing, std::move(lines))
        .frame(width, spacing + 2 * lineHeight, view::Alignment::center);
}

}  // namespace vimo

/*
 * Builds the water and fasting progress bars, each wrapped in a link and drawn by LineView.
 * WaterLine passes its stored fields straight through, with a highlighted value text and no timer.
 * FastingLine's constructor derives the feeding colour and both track colours from named colour
 * assets, the tracks at kTrackOpacity. Its body then chooses the fasting or the feeding pair from
 * the state.
 */
#include "widgets/common/ProgressLines.h"

#include "widgets/common/LineView.h"
#include "widgets/common/WidgetColors.h"

namespace vimo {

namespace view = platform::view;

// The tracks are the progress colours at a fifth of their strength.
constexpr double kTrackOpacity = 0.2;

view::View WaterLine::body() const {
    return view::Link(waterUrl, LineView{.pct = pct,
                                         .highlightedValueText = valueText,
                                         .valueTimerDate = std::nullopt,
                                         .describeText = describeText,
                                         .lineWidth = lineWidth,
                                         .progressColor = waterProgressColor,
                                         .backgroundColor = waterEmptyColor});
}

// The fasting track comes from the "Fasting" asset, not from the passed fastingColor, so the bar
// and its track can differ if a caller passes another colour.
FastingLine::FastingLine(double pct, FastingCircleState state, std::optional<platform::Date> valueTimerDate,
                         std::string describeText, platform::Url fastingURL, platform::Color fastingColor,
                         double lineWidth)
    : pct(pct),
      state(state),
      valueTimerDate(valueTimerDate),
      describeText(std::move(describeText)),
      fastingURL(std::move(fastingURL)),
      fastingColor(fastingColor),
      lineWidth(lineWidth),
      feedingColor(widgetColor("Main")),
      backgroundFastingColor(view::opacity(widgetColor("Fasting"), kTrackOpacity)),
      backgroundFeedingColor(view::opacity(widgetColor("Main"), kTrackOpacity)) {}

view::View FastingLine::body() const {
    // With no fast, the link holds only a zero-length spacer, so no bar is drawn.
    if (state == FastingCircleState::none) return view::Link(fastingURL, view::Spacer(0));
    bool isFeeding = state == FastingCircleState::feeding;
    // The value text stays empty; LineView gets the timer date instead.
    return view::Link(fastingURL, LineView{.pct = pct,
                                           .highlightedValueText = "",
                                           .valueTimerDate = valueTimerDate,
                                           .describeText = describeText,
                                           .lineWidth = lineWidth,
                                           .progressColor = isFeeding ? feedingColor : fastingColor,
                                           .backgroundColor = isFeeding ? backgroundFeedingColor
                                                                        : backgroundFastingColor});
}

}  // namespace vimo

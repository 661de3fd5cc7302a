/*
 * Builds the one-circle widget's fasting ring. The constructor takes the progress, texts, timer
 * date and state, and fills in the localized titles, colors, link and icons once. body then picks
 * the fasting or feeding set by state and stacks the ring with a corner icon.
 */
#include "widgets/onecircle/FastingCircle.h"

#include "widgets/common/SystemColors.h"
#include "widgets/common/VimoCircle.h"
#include "widgets/common/WidgetColors.h"
#include "widgets/onecircle/CornerIcon.h"

#include "widgetdata/HostAppURL.h"
#include "widgetdata/Localization.h"

namespace vimo {

namespace view = platform::view;

namespace {

// Tracks are the ring colors at 20 percent opacity, so the unfilled part is a faint shade of the
// fill.
constexpr double kTrackOpacity = 0.2;
constexpr double kIconOverhang = 3;

std::string localized(const char* key) { return localizedString(key, std::nullopt, appLanguageCode()); }

}  // namespace

FastingCircle::FastingCircle(double progressPct, std::string descriptionText, std::string remainingText,
                             std::optional<platform::Date> timerDate, FastingCircleState state)
    : progressPct(progressPct),
      descriptionText(std::move(descriptionText)),
      remainingText(std::move(remainingText)),
      timerDate(timerDate),
      state(state),
      fastingTitle(localized("fasting.widget.title")),
      feedingTitle(localized("fasting.widget.label.feeding")),
      backFastingColor(view::opacity(widgetColor("Fasting"), kTrackOpacity)),
      backFeedingColor(view::opacity(widgetColor("Main"), kTrackOpacity)),
      segmentFastingColor(widgetColor("Fasting")),
      segmentFeedingColor(widgetColor("Main")),
      fastingOpenUrl(hostAppURL("://widget/fasting/open")),
      closeIcon("ios14_widget_close"),
      playIcon("ios14_widget_play") {}

view::View FastingCircle::body() const {
    // Only the feeding state takes the "Main" colors and the feeding title; fasting and none both
    // use the fasting set.
    const bool isFeeding = state == FastingCircleState::feeding;
    // A running fast offers to stop it; no fast, or a feeding window, to start one.
    const view::Image& icon = state == FastingCircleState::fasting ? closeIcon : playIcon;
    // A single segment from 0 to progressPct, offset by 1 degree, with an overload arc in system
    // red and a clear back segment.
    Circle circle{.segments = {CircleSegment{.id = 0, .startPercent = 0, .endPercent = progressPct}},
                  .overloadPct = overloadPct,
                  .backCircleColor = isFeeding ? backFeedingColor : backFastingColor,
                  .segmentCircleColor = isFeeding ? segmentFeedingColor : segmentFastingColor,
                  .segmentOffset = platform::Angle::degrees(1),
                  .overloadCircleColor = systemRed(),
                  .backSegmentColor = platform::Color::clear()};
    // The big fasting size carries the title, state, goal text, remaining label and timer date for
    // the circle's centre.
    CircleSize size{CircleSize::bigFasting{.title = isFeeding ? feedingTitle : fastingTitle,
                                           .fastingState = state,
                                           .fastingDescriptionText = descriptionText,
                                           .fastingRemaningText = remainingText,
                                           .fastingTimerDate = timerDate}};
    // The link is set on the whole stack, so a tap anywhere on the ring, icon included, opens the
    // fasting screen.
    return view::ZStack(view::Alignment::center, {VimoCircle{circle, size}, cornerIcon(icon, kIconOverhang)})
        .widgetURL(fastingOpenUrl)
        .padding(0);
}

}  // namespace vimo

/*
 * Flattens the small fasting state into plain fields, then lays them out. Defaults are the play
 * icon, a fasting-coloured line at 0 and 16-point elapsed text, and each case overrides only what
 * it has. body reads those fields inside a GeometryReader. It splits the height into an upper text
 * block, the line and a lower text block, then overlays the corner icon. A tap anywhere opens
 * fastingURL.
 */
#include "widgets/fasting/FastingSmallView.h"

#include "widgets/common/ProgressLines.h"
#include "widgets/common/WidgetColors.h"
#include "widgets/common/WidgetFonts.h"

#include "widgetdata/HostAppURL.h"

#include <type_traits>

namespace vimo {
namespace {

namespace view = platform::view;

// The play icon is shown unless a fast is running, in which case the close icon replaces it.
constexpr const char* kPlayIconId = "ios14_widget_play";
constexpr const char* kCloseIconId = "ios14_widget_close";

}  // namespace

FastingSmallView::FastingSmallView(const FastingSmallViewState& state)
    : linkIconId(kPlayIconId), fastingURL(hostAppURL("://widget/fasting/open")) {
    // Each if constexpr branch is compiled only for its own case. The final else takes every
    // remaining case, here the one with feeding fields. A new case would land there and compile
    // only if it had the same members.
    std::visit(
        [this](const auto& s) {
            using Case = std::decay_t<decltype(s)>;
            // Every case supplies elapsedText.
            elapsedText = s.elapsedText;
            if constexpr (std::is_same_v<Case, FastingSmallViewState::none>) {
                // The none case sets no dates, so no timers appear, and the line stays at 0 in
                // fasting colours.
                remainingText = s.remainingText;
            } else if constexpr (std::is_same_v<Case, FastingSmallViewState::ended>) {
                elapsedDate = s.elapsedDate;
                remainingText = s.lastFastDurationText;
                // An ended fast has an elapsed timer but no remaining timer, and its line stays at
                // 0.
                elapsedFontSize = 12;
            } else if constexpr (std::is_same_v<Case, FastingSmallViewState::fasting>) {
                elapsedDate = s.elapsedDate;
                remainingText = s.remainingFastingText;
                remainingDate = s.remainingDate;
                linePct = s.pct;
                // Only a running fast swaps the icon to close.
                linkIconId = kCloseIconId;
            } else {
                elapsedDate = s.elapsedDate;
                remainingText = s.remainingFeedingText;
                remainingDate = s.remainingDate;
                linePct = s.pct;
                // Feeding switches the line to the feeding colours.
                lineState = FastingCircleState::feeding;
            }
        },
        state.value);
}

view::View FastingSmallView::body() const {
    // The closure gets its own copy of the face, so it does not hold `this`.
    FastingSmallView face = *this;
    return view::GeometryReader([face](platform::Size size) {
        double w = size.width, h = size.height;
        // Each block gets half the height minus half the line: for h = 158 and width 20, 69 + 20 +
        // 69 = 158.
        double blockHeight = h * 0.5 - face.lineWidth * 0.5;
        platform::Color textColor = widgetColor("Text");

        std::vector<view::View> elapsed{view::Text(face.elapsedText)
                                            .font(regularFont(face.elapsedFontSize))
                                            .foregroundColor(textColor)
                                            .multilineTextAlignment(view::TextAlignment::leading)};
        // The bold timer row is added only when there is an elapsed date.
        if (face.elapsedDate)
            elapsed.push_back(view::Text::timer(*face.elapsedDate).font(boldFont(16)).foregroundColor(textColor));
        view::View upper = view::HStack(view::VerticalAlignment::center, std::nullopt,
                                        {view::VStack(view::HorizontalAlignment::leading, 0, std::move(elapsed)),
                                         view::Spacer(0)});

        // The line carries its own link URL, which differs from the face's widgetURL, and shows no
        // text or timer.
        FastingLine line(face.linePct, face.lineState, std::nullopt, "", hostAppURL("://widget/fasting/"),
                         widgetColor("Fasting"), face.lineWidth);

        // One concatenated Text puts the remaining label and its timer on two lines, so both share
        // a font and baseline.
        view::Text remaining = face.remainingDate
                                   ? view::Text(face.remainingText + "\n") + view::Text::timer(*face.remainingDate)
                                   : view::Text(face.remainingText);
        view::View lower =
            view::HStack(view::VerticalAlignment::firstTextBaseline, 0,
                         {remaining.font(regularFont(12)).foregroundColor(textColor), view::Spacer()});

        view::View blocks =
            view::VStack(view::HorizontalAlignment::center, 0,
                         {upper.frame(w, blockHeight, view::Alignment::top),
                          view::View(line.body()).frame(w, face.lineWidth, view::Alignment::center),
                          lower.frame(w, blockHeight, view::Alignment::bottom)});

        // The spacers push the icon to the bottom-trailing corner, inset by 2 points.
        view::View cornerIcon =
            view::HStack({view::Spacer(),
                          view::VStack({view::Spacer(), view::Image(face.linkIconId)
                                                            .renderingMode(view::ImageRenderingMode::template_)
                                                            .foregroundColor(widgetColor("Main"))
                                                            .fixedSize()})})
                .padding(view::Edges::bottom | view::Edges::trailing, 2);

        // The icon is listed after the blocks, so it draws over them.
        return view::ZStack(view::Alignment::center, {blocks, cornerIcon}).widgetURL(face.fastingURL);
    });
}

}  // namespace vimo

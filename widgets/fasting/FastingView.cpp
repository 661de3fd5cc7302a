/*
 * Flattens the medium fasting state into fields and lays them out. A text a case leaves empty
 * hides its row in body. body splits the height like the small face. Above the line sit the title
 * and an optional remaining row. Below it, an elapsed and percent stack sits beside a trailing
 * link. The link, the line and the whole face all open fastingOpenURL.
 */
#include "widgets/fasting/FastingView.h"

#include "widgets/common/ProgressLines.h"
#include "widgets/common/WidgetColors.h"
#include "widgets/common/WidgetFonts.h"

#include "widgetdata/HostAppURL.h"

#include <type_traits>

namespace vimo {
namespace {

namespace view = platform::view;

// The semibold face is used only for the elapsed text.
view::Font semiboldFont(double size) { return view::Font::custom("SFUIDisplay-Semibold", size); }

}  // namespace

// The open URL is set before the visit, so it holds in every case.
FastingView::FastingView(const FastingBigViewState& state) : fastingOpenURL(hostAppURL("://widget/fasting/open")) {
    using Big = FastingBigViewState;
    std::visit(
        [this](const auto& s) {
            using Case = std::decay_t<decltype(s)>;
            // Every case supplies linkText.
            linkText = s.linkText;
            if constexpr (std::is_same_v<Case, Big::none>) {
                // The none case leaves remainingText and elapsedText empty, so those rows vanish
                // and the percent text grows to 16 points.
                titleText = s.noFastsTrackedText;
                percentText = s.startTrackingFastText;
            } else if constexpr (std::is_same_v<Case, Big::ended>) {
                titleText = s.lastFastStartedText;
                // An ended fast shows its end text with no remaining timer, while the elapsed
                // timer counts the time since that fast.
                remainingText = s.lastFastEndedText;
                elapsedText = s.sinceLastFastText;
                elapsedDate = s.sinceLastFastDate;
                percentText = s.lastFastDurationText;
            } else if constexpr (std::is_same_v<Case, Big::fasting>) {
                titleText = s.titleFastingText;
                remainingText = s.remainingFastingText;
                remainingDate = s.remainingFastingDate;
                linePct = s.pct;
                elapsedText = s.elapsedFastingText;
                elapsedDate = s.elapsedFastingDate;
                // Among the fasting fields, only remainingFastingDate and elapsedFastingDate
                // become timers.
                percentText = s.percentFastText;
            } else {
                titleText = s.titleFeedingText;
                remainingText = s.remainingFeedingText;
                remainingDate = s.remainingFeedingDate;
                linePct = s.pct;
                elapsedText = s.elapsedFeedingText;
                elapsedDate = s.elapsedFeedingDate;
                percentText = s.percentFeedingText;
                // Feeding switches the line to the feeding colours.
                lineState = FastingCircleState::feeding;
            }
        },
        state.value);
}

view::View FastingView::body() const {
    // The closure gets its own copy of the face, so it does not hold `this`.
    FastingView face = *this;
    return view::GeometryReader([face](platform::Size size) {
        double w = size.width, h = size.height;
        // The height split is the same as the small face's: for h = 158 and width 20, each block
        // is 69.
        double blockHeight = h * 0.5 - face.lineWidth * 0.5;
        platform::Color textColor = widgetColor("Text");

        std::vector<view::View> upperRows{view::HStack(
            view::VerticalAlignment::center, std::nullopt,
            {view::Text(face.titleText).font(boldFont(16)).foregroundColor(textColor), view::Spacer()})};
        // An empty remainingText drops the whole row, timer included.
        if (!face.remainingText.empty()) {
            std::vector<view::View> row{
                view::Text(face.remainingText + " ").font(regularFont(12)).foregroundColor(textColor)};
            if (face.remainingDate)
                row.push_back(view::Text::timer(*face.remainingDate).font(regularFont(12)).foregroundColor(textColor));
            // A zero-length spacer pushes the row to the leading edge.
            row.push_back(view::Spacer(0));
            upperRows.push_back(view::HStack(view::VerticalAlignment::firstTextBaseline, 0, std::move(row)));
        }
        view::View upper = view::VStack(view::HorizontalAlignment::leading, 0, std::move(upperRows));

        FastingLine line(face.linePct, face.lineState, std::nullopt, "", face.fastingOpenURL, widgetColor("Fasting"),
                         face.lineWidth);

        std::vector<view::View> lowerTexts;
        // showsElapsed also sets the percent size: 12 points under the elapsed text, 16 when it
        // stands alone.
        bool showsElapsed = !face.elapsedText.empty();
        if (showsElapsed) {
            view::Text elapsed = face.elapsedDate
                                     ? view::Text(face.elapsedText + " ") + view::Text::timer(*face.elapsedDate)
                                     : view::Text(face.elapsedText);
            lowerTexts.push_back(elapsed.font(semiboldFont(16)).foregroundColor(textColor));
        }
        lowerTexts.push_back(
            view::Text(face.percentText).font(regularFont(showsElapsed ? 12 : 16)).foregroundColor(textColor));
        // Bottom alignment lines the link up with the last text line of the stack.
        view::View lower = view::HStack(
            view::VerticalAlignment::bottom, std::nullopt,
            {view::VStack(view::HorizontalAlignment::leading, 0, std::move(lowerTexts)), view::Spacer(0),
             view::Link(face.fastingOpenURL,
                        view::Text(face.linkText).font(regularFont(16)).foregroundColor(widgetColor("Main")))});

        // The line gets exactly lineWidth between the two blocks, so together they fill the
        // height.
        return view::VStack(view::HorizontalAlignment::center, 0,
                            {upper.frame(w, blockHeight, view::Alignment::top),
                             view::View(line.body()).frame(w, face.lineWidth, view::Alignment::center),
                             lower.frame(w, blockHeight, view::Alignment::bottom)})
            .widgetURL(face.fastingOpenURL);
    });
}

}  // namespace vimo

/*
 * Draws the water widget's face. The constructor reduces the optional record to what the face
 * needs: whether the goal is passed, the share drunk, the unit, the last portion added, and the
 * localized captions and links. body reads the family from the environment. face measures the
 * space and stacks the header, the progress line and the buttons. The buttons choose icons and
 * links through iconId and addURL, using the unit and the last portion.
 */
#include "widgets/water/WaterView.h"

#include "widgets/common/ProgressLines.h"
#include "widgets/common/WaterTexts.h"
#include "widgets/common/WidgetColors.h"
#include "widgets/common/WidgetFonts.h"

#include "widgetdata/HostAppURL.h"
#include "widgetdata/Localization.h"

#include "platform/widgetkit/WidgetEnvironment.h"

namespace vimo {
namespace {

namespace view = platform::view;
using platform::WidgetFamily;

std::string localized(const char* key) { return localizedString(key, std::nullopt, appLanguageCode()); }

float drunkShare(const std::optional<FourCirclesWidgetData>& data) {
    // No record, no water data or a zero goal gives 0, which also keeps the division below from
    // dividing by zero.
    if (!data || !data->waterData || data->waterData->goal == 0) return 0;
    const WaterData& water = *data->waterData;
    float share = static_cast<float>((water.goal - water.left) / water.goal);
    // Capped at 1, so drinking past the goal fills the line and goes no further.
    return share > 1 ? 1 : share;
}

WaterWidgetUnit widgetUnit(const std::optional<FourCirclesWidgetData>& data) {
    // Without a record the unit is millilitres.
    if (!data) return WaterWidgetUnit::ml;
    // The stored unit is kept as it comes; anything unknown shows as millilitres.
    switch (static_cast<int64_t>(data->settings.waterUnit)) {
    case 1:
        return WaterWidgetUnit::oz;
    case 2:
        return WaterWidgetUnit::cup;
    default:
        return WaterWidgetUnit::ml;
    }
}

// Icons keep their image's own size.
view::View icon(const std::string& name) { return view::Image(name).fixedSize(); }

}  // namespace

WaterView::WaterView(std::optional<FourCirclesWidgetData> data)
    : isOverGoal(data && data->waterData && data->waterData->left < 0),
      consumedText(waterConsumedCaption(data)),
      pct(drunkShare(data)),
      unit(widgetUnit(data)),
      lastAddedWaterPortion(data ? data->settings.lastWaterServing : WaterPortion::small),
      data(std::move(data)),
      leftDescriptionText(localized("water.widgets14.label.left")),
      overDescriptionText(localized("over")),
      waterUrl(hostAppURL("://widget/water")),
      smallWaterURL(hostAppURL("://widget/water/add/0")),
      mediumWaterURL(hostAppURL("://widget/water/add/1")),
      bigWaterURL(hostAppURL("://widget/water/add/2")) {}

const std::string& WaterView::iconId(WaterPortion portion) const {
    // Cup icons appear only when the unit is cup; otherwise medium and large show bottles.
    bool isCup = unit == WaterWidgetUnit::cup;
    switch (portion) {
    case WaterPortion::medium:
        return isCup ? mediumCupIconId : mediumBottleIconId;
    case WaterPortion::large:
        return isCup ? bigCupIconId : bigBottleIconId;
    case WaterPortion::small:
        break;
    }
    // A small portion always shows the small cup, whatever the unit.
    return smallCupIconId;
}

const platform::Url& WaterView::addURL(WaterPortion portion) const {
    // Each portion's add link ends in its index: 0 small, 1 medium, 2 large.
    switch (portion) {
    case WaterPortion::medium:
        return mediumWaterURL;
    case WaterPortion::large:
        return bigWaterURL;
    case WaterPortion::small:
        break;
    }
    return smallWaterURL;
}

view::View WaterView::body() const {
    // Copied, so the closure holds its own WaterView and does not depend on this one's lifetime.
    WaterView face = *this;
    return view::EnvironmentReader(
        [face](const view::Environment& environment) { return face.face(environment.value<platform::WidgetFamilyKey>()); });
}

view::View WaterView::face(WidgetFamily family) const {
    WaterView self = *this;
    return view::GeometryReader([self, family](platform::Size size) {
        // The header gets half the height less one line width and the buttons half less half a
        // line width. With h = 150 and a line width of 10 that is 65 and 70, leaving 15 for the
        // line.
        double w = size.width, h = size.height;
        // The line carries no text of its own; the header above it shows the amounts.
        WaterLine line{.pct = self.pct,
                       .valueText = "",
                       .describeText = "",
                       .lineWidth = self.lineWidth,
                       .waterEmptyColor = widgetColor("WaterEmptyLine"),
                       .waterProgressColor = widgetColor("Water"),
                       .waterUrl = self.waterUrl};
        return view::VStack(view::HorizontalAlignment::center, std::nullopt,
                            {self.header(family).frame(w, h * 0.5 - self.lineWidth, view::Alignment::leading), line,
                             self.buttons(family).frame(w, h * 0.5 - self.lineWidth * 0.5, view::Alignment::center)});
    });
}

view::View WaterView::header(WidgetFamily family) const {
    platform::Color textColor = widgetColor("Text");
    // The captions go through the device-language table as interpolation
    // patterns, so a translator can reorder them.
    view::Text leftLine = view::Text(waterLeftText(data, family)).font(boldFont(16)) +
                          view::Text::localized(" %@", {isOverGoal ? overDescriptionText : leftDescriptionText})
                              .font(regularFont(16));
    // The consumed line puts the amount before consumedText through the same reorderable pattern.
    view::View consumedLine =
        view::Text::localized("%@ %@", {waterConsumedText(data, family), consumedText}).font(regularFont(12));
    return view::VStack(view::HorizontalAlignment::leading, 0,
                        {leftLine.foregroundColor(textColor), consumedLine.foregroundColor(textColor), view::Spacer(5)});
}

view::View WaterView::buttons(WidgetFamily family) const {
    std::vector<view::View> row;
    std::optional<platform::Url> tapURL = waterUrl;
    // Small shows one icon for the last portion added, and a tap anywhere adds that portion again.
    if (family == WidgetFamily::systemSmall) {
        row.push_back(icon(iconId(lastAddedWaterPortion)));
        tapURL = addURL(lastAddedWaterPortion);
    } else if (family == WidgetFamily::systemMedium) {
        // The first button always pictures the small cup, whatever the unit.
        row = {view::Spacer(),
               view::Link(smallWaterURL, icon(smallCupIconId)),
               view::Spacer(),
               view::Link(mediumWaterURL, icon(iconId(WaterPortion::medium))),
               view::Spacer(),
               view::Link(bigWaterURL, icon(iconId(WaterPortion::large))),
               view::Spacer()};
    } else {
        // Any other family, large included, shows no buttons, and a tap opens the water screen.
        row.push_back(view::Spacer());
    }
    // In medium the three links carry their own add targets, while tapURL stays the water screen.
    return view::HStack(view::VerticalAlignment::bottom, std::nullopt, std::move(row)).widgetURL(tapURL);
}

}  // namespace vimo

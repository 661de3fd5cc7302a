/*
 * Draws one entry: its data, which may be empty, goes to WaterView, padded by 15 points on the
 * "LightBg" background.
 */
#include "widgets/water/WaterWidgetEntryView.h"

#include "widgets/common/WidgetBackground.h"
#include "widgets/common/WidgetColors.h"
#include "widgets/water/WaterView.h"

namespace vimo {

WaterWidgetEntryView::WaterWidgetEntryView(WaterEntry entry)
    : entry(std::move(entry)), bgColor(widgetColor("LightBg")) {}

platform::view::View WaterWidgetEntryView::body() const {
    return widgetBackground(platform::view::View(WaterView(entry.data)).padding(padding), bgColor);
}

}  // namespace vimo

#pragma once

#include "widgetdata/WidgetFood.h"

#include "platform/foundation/Url.h"
#include "platform/graphics/Color.h"
#include "platform/viewkit/RenderTree.h"
#include "platform/widgetkit/WidgetConfiguration.h"
#include "platform/widgetkit/WidgetEntry.h"

#include <optional>
#include <string>
#include <vector>

namespace vimo::test {

// The size the widget host shows a family at (medium 364 × 170, large
// 364 × 382); 170 × 170 for a family it has none for.
platform::Size familySize(platform::WidgetFamily family);

// The entry laid out the way the widget host does it, at the family's size,
// with the fixed-advance font and 24 × 24 images.
platform::view::RenderTree layoutFoodEntry(const platform::WidgetConfiguration& widget,
                                           const platform::WidgetEntry& entry, platform::WidgetFamily family);

// A food row as drawn: a link holding the row's two texts.
struct DrawnRow {
    const platform::view::RenderNode* link = nullptr;
    std::string name;
    std::string info;
    platform::Color infoColor;
    std::optional<platform::Color> shade;  // the row's background
    std::optional<platform::Url> url;
};
std::vector<DrawnRow> drawnRows(const platform::view::RenderTree& tree);
std::vector<std::string> rowNames(const std::vector<DrawnRow>& rows);

// The links without texts: the buttons, in drawing order.
std::vector<const platform::view::RenderNode*> buttonLinks(const platform::view::RenderTree& tree);

// A row of a list, linked to the host app's search unless told otherwise.
WidgetFood foodRow(const std::string& name, const std::string& addingURL = "vimo://widget/search/open");

}  // namespace vimo::test

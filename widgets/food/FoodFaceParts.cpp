/*
 * Helpers shared by the medium and large food faces. They pick the first rows of the favourite or
 * recent list, build the empty-list note with its optional emoji line, style that note, and tint
 * the button icons. The faces call shownFoods and foodEmptyText once in their constructors, and
 * the two view helpers in body.
 */
#include "widgets/food/FoodFaceParts.h"

#include "widgets/food/FoodRow.h"

#include "widgets/common/WidgetColors.h"
#include "widgets/common/WidgetFonts.h"

#include "widgetdata/Localization.h"

#include <algorithm>

namespace vimo {

namespace view = platform::view;

std::vector<WidgetFood> shownFoods(const std::optional<FoodWidgetData>& data, bool favorites, std::size_t limit) {
    if (!data) return {};
    const std::vector<WidgetFood>& source = favorites ? data->favoriteFoods : data->recentFoods;
    // min keeps the end iterator inside the list: a limit of 6 over 4 rows copies all 4, and over
    // 9 rows copies the first 6.
    return {source.begin(), source.begin() + static_cast<std::ptrdiff_t>(std::min(limit, source.size()))};
}

std::string foodEmptyText(const std::optional<FoodWidgetData>& data, bool favorites) {
    std::string text = localizedString(favorites ? "favoriteFoodNote" : "recentFoodsNote", std::nullopt,
                                       appLanguageCode());
    if (data && data->emojiPlaceholder) text += "\n\n" + *data->emojiPlaceholder;
    return text;
}

view::View foodEmptyStateText(const std::string& text) {
    return view::Text(text)
        .font(regularFont(12))
        .foregroundColor(widgetColor("LightText"))
        .multilineTextAlignment(view::TextAlignment::center)
        .padding(view::Edges::horizontal, kFoodRowTextInset);
}

view::View foodIcon(const std::string& name) {
    return view::Image(name).renderingMode(view::ImageRenderingMode::template_).foregroundColor(widgetColor("Main"));
}

}  // namespace vimo

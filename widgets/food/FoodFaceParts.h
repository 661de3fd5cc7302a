#pragma once

#include "widgetdata/WidgetFood.h"

#include "platform/foundation/Url.h"
#include "platform/viewkit/View.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vimo {

// What the two faces of the food widget share: the button links, the rows
// they take from the data, and the note of an empty list.

inline constexpr const char* kFoodSearchPath = "://widget/search/open";
inline constexpr const char* kBarcodePath = "://widget/barcode/open";
inline constexpr const char* kQuickFoodPath = "://widget/quickFood/open";

inline constexpr const char* kPlusIcon = "ios14_widget_plus";
inline constexpr const char* kBarcodeIcon = "ios14_widget_barcode";
inline constexpr const char* kQuickFoodIcon = "ios14_widget_quick_food";

// The first `limit` rows of the chosen list; none without data.
std::vector<WidgetFood> shownFoods(const std::optional<FoodWidgetData>& data, bool favorites, std::size_t limit);

// The note of the chosen list, with the emoji line two lines below when
// there is one: "Mark foods as favorites …\n\n🥑 🥚 🥓 🧀".
std::string foodEmptyText(const std::optional<FoodWidgetData>& data, bool favorites);

// The note of an empty list, centred in both faces alike and kept as far
// from either edge as the rows keep their texts. It keeps its natural width
// where that fits and wraps where it does not: held to its natural width, a
// note of one long line would push the medium face's buttons out of the
// widget.
platform::view::View foodEmptyStateText(const std::string& text);

// A button: the icon tinted in "Main" at its own size as the label of a link.
platform::view::View foodIcon(const std::string& name);

}  // namespace vimo

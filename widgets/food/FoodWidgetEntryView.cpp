/*
 * Chooses the food face for an entry at layout time. It reads the widget family from the
 * environment, picks the favourite or recent list from the entry's configuration, and wraps the
 * face in padding and the background colour.
 */
#include "widgets/food/FoodWidgetEntryView.h"

#include "widgets/food/FoodLargeView.h"
#include "widgets/food/FoodSmallView.h"

#include "widgets/common/WidgetBackground.h"

#include "platform/widgetkit/WidgetEnvironment.h"

namespace vimo {

namespace view = platform::view;

bool showsFavorites(const std::shared_ptr<FoodListTypeIntent>& configuration) {
    if (!configuration) return true;
    std::shared_ptr<FoodListType> type = configuration->type();
    return !(type && type->identifier() == "Recent");
}

view::View FoodWidgetEntryView::body() const {
    // The entry, padding and colour are captured by copy, so the closure holds its own values
    // rather than referring to this view.
    return view::EnvironmentReader([entry = entry, padding = padding,
                                    bgColor = bgColor](const view::Environment& environment) -> view::View {
        const bool favorites = showsFavorites(entry.configuration);
        view::View face;
        switch (environment.value<platform::WidgetFamilyKey>()) {
            case platform::WidgetFamily::systemMedium:
                face = FoodSmallView(entry.data, favorites);
                break;
            case platform::WidgetFamily::systemLarge:
                face = FoodLargeView(entry.data, favorites);
                break;
            default:
                // The configuration offers only the two families above.
                return view::Spacer();
        }
        // FoodWidget passes a padding of 0 here, leaving the spacing to the faces themselves.
        return widgetBackground(face.padding(padding), bgColor);
    });
}

}  // namespace vimo

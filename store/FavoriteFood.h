#pragma once

#include "store/StoredFood.h"
#include "store/VimoServingPresentable.h"

namespace vimo {

// A favourite food.
class FavoriteFood : public StoredFood {
public:
    static constexpr const char* kEntityName = "FavoriteFood";

    // The servings of servingsJSON ordered by orderID, then by
    // measurementDescription (absent values first). Parsed once and kept
    // until the list comes out empty.
    VimoServingList sortedServings();

    // The serving part of a food database description: for
    // "Per 100g - Calories: 250kcal | Fat: 20.00g" it is "100g".
    std::string descriptionServing();

private:
    std::optional<VimoServingList> sortedServingsCache_;
};

}  // namespace vimo

#pragma once

#include "store/StoredFood.h"
#include "store/VimoServingPresentable.h"

namespace vimo {

// The food a meal refers to.
class VimoFood : public StoredFood {
public:
    static constexpr const char* kEntityName = "VimoFood";

    OptionalNumber reviewID() { return number("reviewID"); }
    void setReviewID(const OptionalNumber& v) { put(v, "reviewID"); }
    OptionalNumber reviewState() { return number("reviewState"); }
    void setReviewState(const OptionalNumber& v) { put(v, "reviewState"); }

    // A stored food offers no sorted servings and no description values of
    // its own: always an empty list, none and "".
    VimoServingList sortedServings() const { return {}; }
    OptionalNumber descriptionCalories() const { return std::nullopt; }
    std::string descriptionServing() const { return ""; }

    // Kept for the host app's interface; sortedServings never fills it.
    const std::optional<VimoServingList>& sortedServingsCache() const { return sortedServingsCache_; }
    void setSortedServingsCache(std::optional<VimoServingList> cache) { sortedServingsCache_ = std::move(cache); }

private:
    std::optional<VimoServingList> sortedServingsCache_;
};

}  // namespace vimo

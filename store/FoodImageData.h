#pragma once

#include "store/VimoEntity.h"

namespace vimo {

// A cached food picture; it stays on the device and is not read by the widgets.
class FoodImageData : public VimoEntity {
public:
    static constexpr const char* kEntityName = "FoodImageData";

    OptionalText foodUUID() { return text("foodUUID"); }
    void setFoodUUID(const OptionalText& v) { put(v, "foodUUID"); }
    std::optional<platform::Data> imageData() {
        auto value = valueForKey("imageData");
        if (const auto* data = value.data()) return *data;
        return std::nullopt;
    }
    void setImageData(const std::optional<platform::Data>& v) { put(v, "imageData"); }
    OptionalDate updatedAt() { return VimoEntity::date("updatedAt"); }
    void setUpdatedAt(const OptionalDate& v) { put(v, "updatedAt"); }
};

}  // namespace vimo

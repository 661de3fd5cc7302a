#pragma once

#include "platform/graphics/Geometry.h"

#include <map>
#include <optional>
#include <string>

namespace platform::view {

// The natural size of a named image, for the layout.
class ImageSizeProvider {
public:
    virtual ~ImageSizeProvider() = default;
    // None when there is no image of that name.
    virtual std::optional<Size> imageSize(const std::string& name) const = 0;
};

// Sizes from a fixed table; every name not in it is `fallback` (24 × 24).
class FixedImageSizes : public ImageSizeProvider {
public:
    explicit FixedImageSizes(std::map<std::string, Size> sizes = {}, Size fallback = {24, 24})
        : sizes_(std::move(sizes)), fallback_(fallback) {}

    std::optional<Size> imageSize(const std::string& name) const override {
        auto it = sizes_.find(name);
        return it == sizes_.end() ? fallback_ : it->second;
    }

private:
    std::map<std::string, Size> sizes_;
    Size fallback_;
};

}  // namespace platform::view

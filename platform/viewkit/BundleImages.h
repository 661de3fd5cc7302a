#pragma once

#include "ImageSizeProvider.h"
#include "SvgImage.h"

#include "platform/foundation/Bundle.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::view {

// The images of a bundle: "<bundle>/Images/<name>.svg". Each file is read
// once and kept for the life of the process, as the bundle is. A name
// without a readable file is missing; the first lookup of it says so in one
// system-log line and later lookups stay quiet, so a missing icon shows once
// however often a timeline draws it.
class BundleImages : public ImageSizeProvider {
    struct Key {};

public:
    BundleImages(Key, std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The images of `bundle`; of the main bundle when none is given.
    static std::shared_ptr<BundleImages> forBundle(const std::shared_ptr<Bundle>& bundle = nullptr);

    // None when the image is missing.
    std::shared_ptr<const SvgImage> image(const std::string& name) const;

    // The image's intrinsic size, for the layout.
    std::optional<Size> imageSize(const std::string& name) const override;

private:
    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::shared_ptr<const SvgImage>> images_;  // a missing name maps to null
};

}  // namespace platform::view

/*
 * Loads a bundle's SVG images by name on first request and caches each result, failures included,
 * in a map guarded by a mutex. Size lookups go through the same cache.
 */
#include "BundleImages.h"

#include "BundleImageSizes.h"

#include "platform/foundation/SystemLog.h"

#include <cctype>

namespace platform::view {

// Only members can build the private Key, so instances come only through sharedForImagesFolder;
// the folder it passes becomes folder_.
std::shared_ptr<BundleImages> BundleImages::forBundle(const std::shared_ptr<Bundle>& bundle) {
    return sharedForImagesFolder<BundleImages>(
        bundle, [](const std::filesystem::path& folder) { return std::make_shared<BundleImages>(Key{}, folder); });
}

std::shared_ptr<const SvgImage> BundleImages::image(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto found = images_.find(name);
    if (found != images_.end()) return found->second;

    std::string error;
    std::shared_ptr<const SvgImage> image;
    // When bundleImageFile finds no file, load is never called and error stays empty, so the log
    // line then gives no reason.
    if (auto file = bundleImageFile(folder_, name)) image = SvgImage::load(*file, error);
    while (!error.empty() && std::isspace(static_cast<unsigned char>(error.back()))) error.pop_back();
    if (!image)
        SystemLog::write("Image \"" + name + "\" is missing from " + folder_.string() +
                         (error.empty() ? std::string() : ": " + error));
    // A null result is cached too, so later lookups of a missing name return at the find above and
    // log nothing.
    images_.emplace(name, image);
    return image;
}

std::optional<Size> BundleImages::imageSize(const std::string& name) const {
    auto found = image(name);
    if (!found) return std::nullopt;
    return found->intrinsicSize();
}

}  // namespace platform::view

/*
 * Finds a bundle's image documents and reads each one's size for layout, keeping the answers by
 * name. forBundle shares one instance for each Images folder. imageSize answers from the cache
 * under the lock; otherwise it reads the whole SVG file, takes its size, logs a failure and stores
 * the result, misses included, so each name is read and logged once.
 */
#include "BundleImageSizes.h"

#include "SvgDocumentSize.h"

#include "platform/foundation/SystemLog.h"

#include <fstream>
#include <iterator>

namespace platform::view {

std::filesystem::path bundleImagesFolder(const std::shared_ptr<Bundle>& bundle) {
    // Falls back to the main bundle; when there is neither, the path is the relative folder
    // "Images".
    std::shared_ptr<Bundle> owner = bundle ? bundle : Bundle::mainBundle();
    return std::filesystem::path(owner ? owner->bundlePath() : std::string()) / "Images";
}

std::optional<std::filesystem::path> bundleImageFile(const std::filesystem::path& folder, const std::string& name) {
    // A name is a file name inside the folder, never a way out of it.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return std::nullopt;
    // Checks only the name: "logo" gives Images/logo.svg, while "a/b" or ".." give none.
    return folder / (name + ".svg");
}

std::shared_ptr<BundleImageSizes> BundleImageSizes::forBundle(const std::shared_ptr<Bundle>& bundle) {
    return sharedForImagesFolder<BundleImageSizes>(
        bundle, [](const std::filesystem::path& folder) { return std::make_shared<BundleImageSizes>(Key{}, folder); });
}

std::optional<Size> BundleImageSizes::imageSize(const std::string& name) const {
    std::lock_guard lock(mutex_);
    if (auto found = sizes_.find(name); found != sizes_.end()) return found->second;

    std::optional<Size> size;
    std::string problem = "no such file";
    if (auto file = bundleImageFile(folder_, name)) {
        std::ifstream in(*file, std::ios::binary);
        if (in) {
            std::string document{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            size = svgDocumentSize(document);
            // Set only after the file has been read, so the log says "no size" only for a file
            // that was read; a missing or unreadable file keeps "no such file".
            problem = "the document gives no size";
        }
    }
    if (!size) SystemLog::write("Image \"" + name + "\" is missing from " + folder_.string() + ": " + problem);
    // A miss is stored too, so a missing image is never tried or logged again; the lock is held
    // through the file read, so a second caller waits for the answer instead of reading the file
    // again.
    sizes_.emplace(name, size);
    return size;
}

}  // namespace platform::view

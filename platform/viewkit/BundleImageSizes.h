#pragma once

#include "ImageSizeProvider.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProcessState.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace platform::view {

// The sizes of a bundle's images ("<bundle>/Images/<name>.svg") for the
// layout, read from each document's root element: a program that only lays
// out never loads the SVG renderer. Each size is read once per process; a
// name without a readable size is logged once, however often a timeline
// shows it.
class BundleImageSizes : public ImageSizeProvider {
    struct Key {};

public:
    BundleImageSizes(Key, std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The sizes of `bundle`'s images; of the main bundle's when none is given.
    static std::shared_ptr<BundleImageSizes> forBundle(const std::shared_ptr<Bundle>& bundle = nullptr);

    std::optional<Size> imageSize(const std::string& name) const override;

private:
    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, std::optional<Size>> sizes_;
};

// "<bundle>/Images" of `bundle`, or of the main bundle when none is given;
// the path of `name`'s file in it, or none when the name would leave it.
std::filesystem::path bundleImagesFolder(const std::shared_ptr<Bundle>& bundle);
std::optional<std::filesystem::path> bundleImageFile(const std::filesystem::path& folder, const std::string& name);

// One `T` per images folder for the whole process, made by `make(folder)` on
// first use and forgotten when the process state is reset (tests).
template <class T, class Make>
std::shared_ptr<T> sharedForImagesFolder(const std::shared_ptr<Bundle>& bundle, Make make) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::shared_ptr<T>> byFolder;
    static const bool registered = ProcessState::onReset([] {
        std::lock_guard lock(mutex);
        byFolder.clear();
    });
    (void)registered;

    std::filesystem::path folder = bundleImagesFolder(bundle);
    std::lock_guard lock(mutex);
    auto& shared = byFolder[folder];
    if (!shared) shared = make(folder);
    return shared;
}

}  // namespace platform::view

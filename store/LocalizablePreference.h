#pragma once

#include "platform/foundation/Bundle.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace vimo {

// The device's preferred language, taken once when the instance is made, and
// the resource bundle of each language asked for so far.
class LocalizablePreference {
public:
    static std::shared_ptr<LocalizablePreference> shared();

    LocalizablePreference();

    // "de" for a device whose first preferred language is "de-AT".
    static std::string fetchPreferredLanguageCode();

    // The "<code>.lproj" folder of the main bundle as a bundle of its own, or
    // the main bundle when there is no such folder; remembered per code for
    // the life of the object, the fallback included. Without a code: the first
    // language folder in the main bundle, not remembered.
    std::shared_ptr<platform::Bundle> preferredBundleWithCode(const std::optional<std::string>& code);

    std::optional<std::string> preferredLanguageCode() const;
    void setPreferredLanguageCode(std::optional<std::string> code);
    std::map<std::string, std::shared_ptr<platform::Bundle>> cachedBundles() const;
    void setCachedBundles(std::map<std::string, std::shared_ptr<platform::Bundle>> bundles);

private:
    // Sundrel may be asked its questions on any thread, so the cache is locked.
    mutable std::mutex mutex_;
    std::optional<std::string> preferredLanguageCode_;
    std::map<std::string, std::shared_ptr<platform::Bundle>> cachedBundles_;
};

}  // namespace vimo

/*
 * Keeps one process-wide preference: the language code of the device's first preferred language,
 * read once at construction, and a per-code cache of the bundle used for that language. Every
 * accessor and the bundle look-up take the same mutex, so a reader on another thread sees whole
 * values.
 */
#include "store/LocalizablePreference.h"

#include "platform/foundation/ProcessState.h"
#include "platform/foundation/Locale.h"

namespace vimo {

std::shared_ptr<LocalizablePreference> LocalizablePreference::shared() {
    static auto* instance = new platform::SharedInstance<LocalizablePreference>;  // never freed, like the phone's singletons
    return instance->get([] { return std::make_shared<LocalizablePreference>(); });
}

LocalizablePreference::LocalizablePreference() : preferredLanguageCode_(fetchPreferredLanguageCode()) {}

std::string LocalizablePreference::fetchPreferredLanguageCode() {
    std::vector<std::string> languages = platform::Locale::preferredLanguages();
    // With no preferred languages the code is empty rather than absent.
    if (languages.empty()) return {};
    return platform::Locale::languageCodeOf(languages.front());
}

std::shared_ptr<platform::Bundle> LocalizablePreference::preferredBundleWithCode(
    const std::optional<std::string>& code) {
    std::lock_guard lock(mutex_);
    if (code) {
        auto cached = cachedBundles_.find(*code);
        // A hit returns the stored bundle, a main-bundle fallback included, without touching the
        // file system.
        if (cached != cachedBundles_.end()) return cached->second;
    }
    std::shared_ptr<platform::Bundle> main = platform::Bundle::mainBundle();
    std::shared_ptr<platform::Bundle> bundle;
    if (std::optional<std::string> path = main->pathForResource(code, "lproj")) {
        bundle = platform::Bundle::bundleWithPath(*path);
    }
    // A missing folder, or a folder that does not open as a bundle, falls back to the main bundle.
    if (!bundle) bundle = main;
    // The lock is held from the top, so a second caller asking for the same code finds this entry
    // instead of loading the bundle again.
    if (code) cachedBundles_[*code] = bundle;
    return bundle;
}

std::optional<std::string> LocalizablePreference::preferredLanguageCode() const {
    std::lock_guard lock(mutex_);
    return preferredLanguageCode_;
}

void LocalizablePreference::setPreferredLanguageCode(std::optional<std::string> code) {
    std::lock_guard lock(mutex_);
    preferredLanguageCode_ = std::move(code);
}

std::map<std::string, std::shared_ptr<platform::Bundle>> LocalizablePreference::cachedBundles() const {
    std::lock_guard lock(mutex_);
    return cachedBundles_;
}

void LocalizablePreference::setCachedBundles(std::map<std::string, std::shared_ptr<platform::Bundle>> bundles) {
    std::lock_guard lock(mutex_);
    cachedBundles_ = std::move(bundles);
}

}  // namespace vimo

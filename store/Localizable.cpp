/*
 * Routes every localized-text variant through one look-up helper that picks a bundle and passes on
 * the key, default value and table. The bundle is the main bundle, the caller's bundle, or the one
 * LocalizablePreference returns for its current language code. The variants that take a comment
 * drop it and call the plain ones.
 */
#include "store/Localizable.h"

#include "store/LocalizablePreference.h"

namespace vimo {
namespace {

// Every public variant ends here, so the null-bundle rule below applies to all of them.
std::string lookUp(const std::shared_ptr<platform::Bundle>& bundle, const std::string& key,
                   const std::optional<std::string>& value, const std::optional<std::string>& table) {
    // No bundle has no text for the key: the key echo, as for a missing key.
    if (!bundle) return value && !value->empty() ? *value : key;
    return bundle->localizedStringForKey(key, value, table);
}

std::shared_ptr<platform::Bundle> preferredBundle() {
    std::shared_ptr<LocalizablePreference> preference = LocalizablePreference::shared();
    // Reads the preference's code at each call, so a code set later through
    // setPreferredLanguageCode takes effect on the next look-up; the bundle for that code comes
    // from the preference's per-code cache.
    return preference->preferredBundleWithCode(preference->preferredLanguageCode());
}

}  // namespace

std::string localized(const std::string& key) {
    return lookUp(platform::Bundle::mainBundle(), key, "", std::nullopt);
}

std::string localizedWithComment(const std::string& key, const std::string&) { return localized(key); }

std::string localizedFromTable(const std::string& key, const std::optional<std::string>& table) {
    return lookUp(platform::Bundle::mainBundle(), key, "", table);
}

std::string localizedFromTable(const std::string& key, const std::optional<std::string>& table, const std::string&) {
    return localizedFromTable(key, table);
}

std::string localizedInBundle(const std::string& key, const std::shared_ptr<platform::Bundle>& bundle,
                              const std::optional<std::string>& withValue) {
    return lookUp(bundle, key, withValue, std::nullopt);
}

std::string localizedInBundle(const std::string& key, const std::shared_ptr<platform::Bundle>& bundle,
                              const std::optional<std::string>& withValue, const std::optional<std::string>& andTable) {
    return lookUp(bundle, key, withValue, andTable);
}

std::string localizedInBundleFromTable(const std::string& key, const std::shared_ptr<platform::Bundle>& bundle,
                                       const std::optional<std::string>& fromTable) {
    return lookUp(bundle, key, "", fromTable);
}

std::string localizedInPreferredBundle(const std::string& key) {
    // Passes no value where the other variants pass an empty one; on a null bundle both give the
    // key back.
    return lookUp(preferredBundle(), key, std::nullopt, std::nullopt);
}

std::string localizedInPreferredBundleWithValue(const std::string& key, const std::optional<std::string>& value) {
    return lookUp(preferredBundle(), key, value, std::nullopt);
}

std::string localizedInPreferredBundleFromTable(const std::string& key, const std::optional<std::string>& table) {
    return lookUp(preferredBundle(), key, "", table);
}

std::string localizedInPreferredBundleFromTable(const std::string& key, const std::optional<std::string>& table,
                                                const std::optional<std::string>& withValue) {
    return lookUp(preferredBundle(), key, withValue, table);
}

}  // namespace vimo

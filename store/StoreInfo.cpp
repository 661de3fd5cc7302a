/*
 * Reads text entries of the main bundle's information dictionary and turns the app-group
 * identifier found there into container folder paths, with nothing cached between calls.
 */
#include "StoreInfo.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"

namespace vimo::storeinfo {

std::string infoString(const std::string& key) {
    auto value = platform::Bundle::mainBundle()->objectForInfoDictionaryKey(key);
    if (value && value->string()) return *value->string();
    // A missing key and a value that is not text both give the empty string.
    return {};
}

std::string dataModelName() { return infoString("DataModelName"); }

std::optional<std::filesystem::path> appGroupFolder() {
    auto url = platform::FileManager::defaultManager()->containerURLForSecurityApplicationGroupIdentifier(
        infoString("AppGroupIdentifier"));
    if (!url) return std::nullopt;
    return std::filesystem::path(url->path());
}

std::optional<std::filesystem::path> inAppGroup(const std::string& relativePath) {
    auto folder = appGroupFolder();
    // Without a container the relative path is never joined, so callers get nullopt rather than a
    // bare relative path.
    if (!folder) return std::nullopt;
    return *folder / relativePath;
}

}  // namespace vimo::storeinfo

#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What the store reads from the main bundle's information dictionary and
// where the app-group container is; read afresh on every call.
namespace vimo::storeinfo {

// The text of a key ("DataModelName", "PersistentContainerName", …), or "".
std::string infoString(const std::string& key);
std::string dataModelName();
// The app-group container's folder for "AppGroupIdentifier", when there is one.
std::optional<std::filesystem::path> appGroupFolder();
// The folder plus a relative path such as "Documents/Backup"; none without a container.
std::optional<std::filesystem::path> inAppGroup(const std::string& relativePath);

}  // namespace vimo::storeinfo

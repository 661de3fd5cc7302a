/*
 * Declares the store type and option key strings, the cloud container options a description can
 * carry, and the description itself. A description's fields start at defaults and change only
 * through its setters.
 */
#pragma once

#include "platform/foundation/Value.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform::store {

// The coordinator compares a description's type with these two strings and rejects any other type.
inline constexpr const char* NSSQLiteStoreType = "SQLite";
inline constexpr const char* NSInMemoryStoreType = "InMemory";
inline constexpr const char* NSPersistentHistoryTrackingKey = "NSPersistentHistoryTrackingKey";
inline constexpr const char* NSPersistentStoreRemoteChangeNotificationPostOptionKey =
    "NSPersistentStoreRemoteChangeNotificationOptionKey";

// Which cloud container a store mirrors to. Kept with the description only:
// nothing here syncs to a cloud.
class CloudKitContainerOptions {
public:
    explicit CloudKitContainerOptions(std::string containerIdentifier)
        : containerIdentifier_(std::move(containerIdentifier)) {}
    // Same as the explicit constructor, offered as a named factory.
    static CloudKitContainerOptions initWithContainerIdentifier(std::string identifier) {
        return CloudKitContainerOptions(std::move(identifier));
    }
    const std::string& containerIdentifier() const { return containerIdentifier_; }

private:
    std::string containerIdentifier_;
};

// How one store is to be added: where, of which type, with which
// configuration and options. Everything set stays readable.
class PersistentStoreDescription {
public:
    // Only the URL is set. The type stays SQLite, migration and mapping inference stay on, and
    // addition stays synchronous.
    static std::shared_ptr<PersistentStoreDescription> persistentStoreDescriptionWithURL(std::filesystem::path url);

    const std::filesystem::path& url() const { return url_; }
    void setURL(std::filesystem::path url) { url_ = std::move(url); }
    const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }
    // Empty: no configuration, the store holds every entity.
    const std::string& configuration() const { return configuration_; }
    void setConfiguration(std::string configuration) { configuration_ = std::move(configuration); }

    bool shouldMigrateStoreAutomatically() const { return shouldMigrateStoreAutomatically_; }
    void setShouldMigrateStoreAutomatically(bool value) { shouldMigrateStoreAutomatically_ = value; }
    bool shouldInferMappingModelAutomatically() const { return shouldInferMappingModelAutomatically_; }
    void setShouldInferMappingModelAutomatically(bool value) { shouldInferMappingModelAutomatically_ = value; }
    bool shouldAddStoreAsynchronously() const { return shouldAddStoreAsynchronously_; }
    void setShouldAddStoreAsynchronously(bool value) { shouldAddStoreAsynchronously_ = value; }

    const Dictionary& options() const { return options_; }
    void setOption(const Value& value, const std::string& key);

    // An empty optional means no cloud container is named.
    const std::optional<CloudKitContainerOptions>& cloudKitContainerOptions() const { return cloudKitContainerOptions_; }
    void setCloudKitContainerOptions(std::optional<CloudKitContainerOptions> options) {
        cloudKitContainerOptions_ = std::move(options);
    }

private:
    std::filesystem::path url_;
    // A default-built description is an SQLite store; an in-memory store needs setType.
    std::string type_ = NSSQLiteStoreType;
    std::string configuration_;
    // Both default to on. The coordinator migrates only when both are on, so turning off either
    // one disables migration.
    bool shouldMigrateStoreAutomatically_ = true;
    bool shouldInferMappingModelAutomatically_ = true;
    // Off by default: additions run on the calling thread unless this is set.
    bool shouldAddStoreAsynchronously_ = false;
    // Holds only keys with non-null values, since setOption removes a key when given null.
    Dictionary options_;
    std::optional<CloudKitContainerOptions> cloudKitContainerOptions_;
};

using PersistentStoreDescriptionPtr = std::shared_ptr<PersistentStoreDescription>;

}  // namespace platform::store

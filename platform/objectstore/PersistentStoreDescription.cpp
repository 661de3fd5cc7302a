/*
 * Creates descriptions that differ from the defaults only in their URL, and edits their option
 * dictionary.
 */
#include "PersistentStoreDescription.h"

namespace platform::store {

std::shared_ptr<PersistentStoreDescription> PersistentStoreDescription::persistentStoreDescriptionWithURL(
    std::filesystem::path url) {
    auto description = std::make_shared<PersistentStoreDescription>();
    description->url_ = std::move(url);
    return description;
}

void PersistentStoreDescription::setOption(const Value& value, const std::string& key) {
    // A null value removes the key instead of storing null.
    if (value.isNull()) options_.erase(key);
    else options_[key] = value;
}

}  // namespace platform::store

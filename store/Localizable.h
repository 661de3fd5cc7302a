#pragma once

#include "platform/foundation/Bundle.h"

#include <memory>
#include <optional>
#include <string>

namespace vimo {

// Localized texts of a key, looked up in the main bundle (in the device's
// language), in a given bundle, or in the bundle of the device's preferred
// language (LocalizablePreference). No table means the default table
// ("Localizable"). A key that the table lacks comes back as the default value
// when one is given and not empty, else as the key itself.
//
// The bundle and preferred-bundle variants that take a table but no value
// carry the table in their name: with an overload, (key, bundle, value) and
// (key, bundle, table) could not be told apart.

std::string localized(const std::string& key);
std::string localizedWithComment(const std::string& key, const std::string& comment);
std::string localizedFromTable(const std::string& key, const std::optional<std::string>& table);
std::string localizedFromTable(const std::string& key, const std::optional<std::string>& table,
                               const std::string& andComment);

std::string localizedInBundle(const std::string& key, const std::shared_ptr<platform::Bundle>& bundle,
                              const std::optional<std::string>& withValue);
std::string localizedInBundle(const std::string& key, const std::shared_ptr<platform::Bundle>& bundle,
                              const std::optional<std::string>& withValue, const std::optional<std::string>& andTable);
std::string localizedInBundleFromTable(const std::string& key, const std::shared_ptr<platform::Bundle>& bundle,
                                       const std::optional<std::string>& fromTable);

std::string localizedInPreferredBundle(const std::string& key);
std::string localizedInPreferredBundleWithValue(const std::string& key, const std::optional<std::string>& value);
std::string localizedInPreferredBundleFromTable(const std::string& key, const std::optional<std::string>& table);
std::string localizedInPreferredBundleFromTable(const std::string& key, const std::optional<std::string>& table,
                                                const std::optional<std::string>& withValue);

}  // namespace vimo

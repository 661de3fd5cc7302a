#pragma once

#include "platform/foundation/Locale.h"

#include <optional>
#include <string>

namespace vimo {

// The one road to the widgets' texts: the key's text in the language folder
// of `languageCode` (absent: the main bundle's first language folder), and
// when that text is empty and the language is not "en", the English text.
// A key that no table has comes back as itself; a key whose texts are all
// empty as "". No table means the default table.
std::string localizedString(const std::string& key, const std::optional<std::string>& table,
                            const std::optional<std::string>& languageCode);

// The language the user chose in the host app, else the device's preferred
// language; absent only when neither is known.
std::optional<std::string> appLanguageCode();

// The locale of appLanguageCode(), or the device's locale without a code.
platform::Locale appLocale();

}  // namespace vimo

/*
 * Looks up widget texts in the bundle of the user's language, with English as the fallback for
 * empty results. It works out that language from the shared preference first, then from the
 * localizable preference. Without a LocalizablePreference, every lookup gives the empty text.
 */
#include "widgetdata/Localization.h"

#include "store/LocalizablePreference.h"
#include "store/SharedPreference.h"

namespace vimo {
namespace {

std::optional<std::string> nonEmptyText(const std::shared_ptr<platform::Bundle>& bundle, const std::string& key,
                                        const std::optional<std::string>& table) {
    if (!bundle) return std::nullopt;
    std::string text = bundle->localizedStringForKey(key, std::nullopt, table);
    // An empty text counts as absent, so the caller moves on to English.
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

std::string localizedString(const std::string& key, const std::optional<std::string>& table,
                            const std::optional<std::string>& languageCode) {
    std::shared_ptr<LocalizablePreference> preference = LocalizablePreference::shared();
    if (!preference) return "";
    if (auto text = nonEmptyText(preference->preferredBundleWithCode(languageCode), key, table)) return *text;
    // The English lookup would repeat this same one, so an empty text ends here.
    if (languageCode == "en") return "";
    return nonEmptyText(preference->preferredBundleWithCode("en"), key, table).value_or("");
}

std::optional<std::string> appLanguageCode() {
    if (std::shared_ptr<SharedPreference> shared = SharedPreference::shared()) {
        // A code stored by the host app wins over the device's preferred language.
        if (std::optional<std::string> code = shared->languageCode()) return code;
    }
    if (std::shared_ptr<LocalizablePreference> preference = LocalizablePreference::shared()) {
        return preference->preferredLanguageCode();
    }
    return std::nullopt;
}

platform::Locale appLocale() {
    if (std::optional<std::string> code = appLanguageCode()) return platform::Locale(*code);
    return platform::Locale::current();
}

}  // namespace vimo

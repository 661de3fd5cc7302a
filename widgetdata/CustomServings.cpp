/*
 * Builds the serving catalogue from the main bundle's CustomServings plist, a dictionary of
 * localization keys to grams. readCatalogue yields every entry or none at all, and load turns each
 * entry into a VimoServingPresentable named by its localized singular, recording the key and a
 * singular-name-to-key pair as it goes. Entries with exactly zero grams go to the piece list and
 * the rest to the weighted list, which is then sorted by description. shared() builds one
 * catalogue through SharedInstance with init, which reads the bundle at that moment.
 */
#include "widgetdata/CustomServings.h"

#include "widgetdata/Localization.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Uuid.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vimo {
namespace {

// The list as key → grams, or none when any entry is not a number: a half
// readable catalogue would write some names one way and the rest another.
std::optional<std::vector<std::pair<std::string, platform::Number>>> readCatalogue() {
    std::shared_ptr<platform::Bundle> bundle = platform::Bundle::mainBundle();
    if (!bundle) return std::nullopt;
    std::optional<std::string> path = bundle->pathForResource("CustomServings", "plist");
    if (!path) return std::nullopt;
    std::optional<platform::Value> root = platform::PropertyList::readFile(*path);
    if (!root || !root->dictionary()) return std::nullopt;
    std::vector<std::pair<std::string, platform::Number>> entries;
    for (const auto& [key, value] : *root->dictionary()) {
        std::optional<platform::Number> grams = value.number();
        if (!grams) return std::nullopt;
        entries.emplace_back(key, *grams);
    }
    return entries;
}

}  // namespace

std::shared_ptr<CustomServings> CustomServings::shared() {
    static auto* instance = new platform::SharedInstance<CustomServings>;  // never freed
    return instance->get(init);
}

std::shared_ptr<CustomServings> CustomServings::init() {
    auto catalogue = std::make_shared<CustomServings>();
    catalogue->load();
    return catalogue;
}

void CustomServings::load() {
    auto entries = readCatalogue();
    // With no readable catalogue all four collections stay empty.
    if (!entries) return;
    std::optional<std::string> language = appLanguageCode();
    std::string locale = platform::Locale::current().identifier();
    // Identifiers count across both lists in the order the dictionary yields its keys, so a piece
    // serving and a weighted one never share a number.
    int64_t number = 0;
    for (const auto& [key, grams] : *entries) {
        // The key's plural format filled with 1 is the word as a single serving reads.
        std::string name = platform::localizedFormat(locale, localizedString(key, std::nullopt, language),
                                                     {int64_t{1}});
        servingNames_.insert(key);
        // Two keys whose singular names coincide in this language leave only the later key in the
        // map.
        localizedNamePairs_[name] = key;
        std::shared_ptr<VimoServingPresentable> serving = VimoServingPresentable::initWithName(name, grams);
        serving->setIdentifier(platform::Number(number));
        serving->setUuid(platform::Uuid::random().uuidString());
        (grams == platform::Number(0) ? pieceServings_ : servings_).push_back(std::move(serving));
        ++number;
    }
    // Only weighted servings are sorted; the sort is stable, so equal descriptions keep reading
    // order, and a missing description sorts as an empty string, first.
    std::stable_sort(servings_.begin(), servings_.end(), [](const auto& a, const auto& b) {
        return a->servingDescription().value_or("") < b->servingDescription().value_or("");
    });
}

}  // namespace vimo

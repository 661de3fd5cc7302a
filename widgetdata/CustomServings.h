#pragma once

#include "store/VimoServingPresentable.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace vimo {

// The built-in serving names ("slice", "cup", "egg" …) of the bundle's
// "CustomServings.plist", a dictionary from each name's localization key to
// the grams of one such serving (0 where a serving has no fixed weight).
// Portion texts consult it to write "3 slices" rather than "3 × slice".
//
// A missing or malformed list leaves the catalogue empty; nothing is logged.
class CustomServings {
public:
    // Built once, in the user's language of that moment, and never rebuilt.
    static std::shared_ptr<CustomServings> shared();
    // A fresh catalogue read from the current main bundle.
    static std::shared_ptr<CustomServings> init();

    // Servings with a weight, by display name (byte order, stable).
    const VimoServingList& servings() const { return servings_; }
    // Servings without a weight, in reading order.
    const VimoServingList& pieceServings() const { return pieceServings_; }
    // The localization keys of the list.
    const std::unordered_set<std::string>& servingNames() const { return servingNames_; }
    // Singular display name in the user's language → its key ("Scheibe" → "slice").
    const std::unordered_map<std::string, std::string>& localizedNamePairs() const { return localizedNamePairs_; }

private:
    void load();

    VimoServingList servings_;
    VimoServingList pieceServings_;
    std::unordered_set<std::string> servingNames_;
    std::unordered_map<std::string, std::string> localizedNamePairs_;
};

}  // namespace vimo

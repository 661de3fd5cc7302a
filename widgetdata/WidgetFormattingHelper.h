#pragma once

#include "store/UnitEnumerations.h"

#include "platform/foundation/Number.h"

#include <optional>
#include <string>

namespace vimo {

class VimoAppMeal;
class VimoRecipe;

// The info line of a food-list row: how much of the priority nutrient the
// portion brings, the portion itself and, for foods, its metric amount.
// Numbers and words follow the user's language.
class WidgetFormattingHelper {
public:
    // "12.3g net carbs • 1 cup • 240ml" or "250 kcal • 2 slices": the amount
    // with its unit (and label), the serving text and the metric text, joined
    // by " • ".
    static std::string infoText(const std::string& unit, bool blankBeforeUnit, const std::optional<std::string>& label,
                                const std::string& servingText, const std::optional<std::string>& metricText,
                                double amount);
    // "7.5g net carbs • 3 slices • 90g" (net carbs in net-carbs mode, else total carbs).
    static std::string mealCarbsInfoText(const VimoAppMeal& meal, bool netCarbsMode, const std::string& servingText,
                                         const std::optional<std::string>& metricText);
    // The eaten share of the recipe's carbs: "15g carbs • 2 servings".
    static std::string recipeCarbsInfoText(VimoRecipe& recipe, bool netCarbsMode, const std::string& servingText);
    // The eaten share of the recipe's energy in the unit: "418 kJ • 1 serving".
    static std::string recipeEnergyInfoText(VimoRecipe& recipe, EnergyUnit energyUnit, const std::string& servingText);
    // The same from the recipe's whole carbs or kilocalories, summed once by
    // a caller that needs them too: a sum reads every meal of the recipe.
    static std::string recipeCarbsInfoText(VimoRecipe& recipe, bool netCarbsMode, const std::string& servingText,
                                           double carbs);
    static std::string recipeEnergyInfoText(VimoRecipe& recipe, EnergyUnit energyUnit, const std::string& servingText,
                                            double calories);

    // "how many of what": "½ cup", "100g", "3 slices", "1 ½ × bag". The three
    // forms, when all are given and not empty, are chosen by the plural rule
    // (simple, or Slavic when simplePluralRule is false); otherwise the
    // primary name (or the alternative) is written, counted through the
    // built-in serving catalogue or with " × ".
    static std::string servingText(const std::optional<std::string>& primaryName, const platform::Number& quantity,
                                   const std::optional<std::string>& alternativeName,
                                   const std::optional<std::string>& singleForm,
                                   const std::optional<std::string>& fewForm,
                                   const std::optional<std::string>& otherForm, bool simplePluralRule);
    // The meal's chosen serving and quantity; foods of region "RU" or "PL"
    // choose their serving forms by the Slavic rule.
    static std::string mealServingText(const VimoAppMeal& meal);
    // The recipe's serving name and eaten quantity (1 when unknown).
    static std::string recipeServingText(VimoRecipe& recipe);
    // The portion's metric amount, "480ml"; none when the serving has no
    // metric amount, is itself metric, or weighs 0.
    static std::optional<std::string> metricServingText(const VimoAppMeal& meal);

    // The eaten part of the recipe's whole: eaten servings over portions,
    // each 1 when unknown.
    static double recipeShare(VimoRecipe& recipe);
    // 4.184 for kilojoules, 1 for every other unit value.
    static double energyFactor(EnergyUnit energyUnit);
};

// "g", "serving_g" or the user-language text of either.
bool isGramUnit(const std::string& name);

}  // namespace vimo

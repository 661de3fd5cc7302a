/*
 * Builds the text of a widget row's info line: an amount with its unit, an optional carbs label,
 * the serving and, for meals, a metric amount, joined by bullets. The carb and energy helpers pick
 * the amount, scaled by a recipe's eaten share or converted to kilojoules, and pass it to
 * infoText. servingText chooses the serving name, by plural forms when all three exist, and
 * attaches it to a fraction-formatted count. Unit keys are translated through the app's localized
 * strings in the app language.
 */
#include "widgetdata/WidgetFormattingHelper.h"

#include "widgetdata/CustomServings.h"
#include "widgetdata/EnergyUnitShortName.h"
#include "widgetdata/FormattingHelper.h"
#include "widgetdata/FractionFormatter.h"
#include "widgetdata/Localization.h"
#include "widgetdata/NumberConversion.h"
#include "widgetdata/Plurals.h"

#include "store/VimoAppMeal.h"
#include "store/VimoRecipe.h"

#include "platform/foundation/FormatConfig.h"

namespace vimo {
namespace {

std::string text(const std::string& key) {
    return localizedString(key, std::nullopt, appLanguageCode());
}

// The key follows the mode, so the label names net carbs only in net-carbs mode.
std::optional<std::string> carbsLabel(bool netCarbsMode) {
    return text(netCarbsMode ? "nCarbsWidget" : "carbsMany");
}

// A gram unit given by its key is written in the user's language, so that a
// serving named "serving_g" never shows the key itself ("100g", not "100serving_g").
std::string gramText(const std::string& name) {
    return name == "g" || name == "serving_g" ? text(name) : name;
}

bool isPresentAndNotEmpty(const std::optional<std::string>& form) {
    return form && !form->empty();
}

}  // namespace

// Layout: amount, an optional blank, unit, then an optional blank and label, then " • " serving
// and, when given, " • " metric text. Energy units take the blank; the gram unit of carbs does
// not.
std::string WidgetFormattingHelper::infoText(const std::string& unit, bool blankBeforeUnit,
                                             const std::optional<std::string>& label, const std::string& servingText,
                                             const std::optional<std::string>& metricText, double amount) {
    std::string line = FormattingHelper::metricQuantityString(finiteOrZero(amount));
    if (blankBeforeUnit) line += ' ';
    line += unit;
    if (label) line += ' ' + *label;
    line += " \u2022 " + servingText;
    if (metricText) line += " \u2022 " + *metricText;
    return line;
}

std::string WidgetFormattingHelper::mealCarbsInfoText(const VimoAppMeal& meal, bool netCarbsMode,
                                                      const std::string& servingText,
                                                      const std::optional<std::string>& metricText) {
    double amount = (netCarbsMode ? meal.netCarbs() : meal.carbs()).doubleValue();
    return infoText(text("g"), false, carbsLabel(netCarbsMode), servingText, metricText, amount);
}

std::string WidgetFormattingHelper::recipeCarbsInfoText(VimoRecipe& recipe, bool netCarbsMode,
                                                        const std::string& servingText) {
    double carbs = (netCarbsMode ? recipe.netCarbs() : recipe.carbs()).doubleValue();
    return recipeCarbsInfoText(recipe, netCarbsMode, servingText, carbs);
}

// carbs is the whole recipe's amount; the eaten share is applied here, so callers must pass it
// unscaled.
std::string WidgetFormattingHelper::recipeCarbsInfoText(VimoRecipe& recipe, bool netCarbsMode,
                                                        const std::string& servingText, double carbs) {
    return infoText(text("g"), false, carbsLabel(netCarbsMode), servingText, std::nullopt, recipeShare(recipe) * carbs);
}

std::string WidgetFormattingHelper::recipeEnergyInfoText(VimoRecipe& recipe, EnergyUnit energyUnit,
                                                         const std::string& servingText) {
    return recipeEnergyInfoText(recipe, energyUnit, servingText, recipe.calories().doubleValue());
}

// Example: half of a 600 kcal recipe shown in kilojoules is 0.5 × 600 × 4.184 = 1255.2 before
// formatting.
std::string WidgetFormattingHelper::recipeEnergyInfoText(VimoRecipe& recipe, EnergyUnit energyUnit,
                                                         const std::string& servingText, double calories) {
    double amount = recipeShare(recipe) * calories * energyFactor(energyUnit);
    return infoText(shortName(energyUnit), true, std::nullopt, servingText, std::nullopt, amount);
}

// The name comes from the three plural forms when all are non-empty, else from the primary name,
// else from the alternative.
std::string WidgetFormattingHelper::servingText(const std::optional<std::string>& primaryName,
                                                const platform::Number& quantity,
                                                const std::optional<std::string>& alternativeName,
                                                const std::optional<std::string>& singleForm,
                                                const std::optional<std::string>& fewForm,
                                                const std::optional<std::string>& otherForm, bool simplePluralRule) {
    double q = finiteOrZero(quantity.doubleValue());
    std::optional<std::string> name;
    bool isPluralForm = false;
    if (isPresentAndNotEmpty(singleForm) && isPresentAndNotEmpty(fewForm) && isPresentAndNotEmpty(otherForm)) {
        // The rule reads the count in single precision, so a quantity a
        // rounding error away from a whole number takes that number's form.
        switch (pluralCategory(simplePluralRule, finiteOrZero(quantity.floatValue()))) {
            case kPluralOne: name = singleForm; break;
            case kPluralFew: name = fewForm; break;
            default: name = otherForm; break;
        }
        isPluralForm = true;
    } else {
        name = primaryName ? primaryName : alternativeName;
    }

    std::string count = FractionFormatter::format(q);
    // Without any name, the text is the count alone.
    if (!name) return count;
    // Gram units attach to the count without a space, in their localized spelling.
    if (isGramUnit(*name)) return count + gramText(*name);
    // A plural form already agrees with the count, and a count of 1 or less takes the name
    // unchanged.
    if (isPluralForm || q <= 1) return count + ' ' + *name;

    // Above 1, a name with a localized pair in the custom servings catalogue is pluralized through
    // it, a known serving name is kept as it is, and any other name becomes a multiple: a count of
    // 2 with an unlisted "slice" ends in " × slice".
    std::shared_ptr<CustomServings> catalogue = CustomServings::shared();
    if (catalogue) {
        const auto& pairs = catalogue->localizedNamePairs();
        if (auto pair = pairs.find(*name); pair != pairs.end()) return count + ' ' + pluralCountString(pair->second, q);
        if (catalogue->servingNames().contains(*name)) return count + ' ' + *name;
    }
    return count + " \u00D7 " + *name;
}

std::string WidgetFormattingHelper::mealServingText(const VimoAppMeal& meal) {
    std::shared_ptr<VimoServingPresentable> serving = meal.choosenServing();
    std::optional<std::string> region = meal.food() ? meal.food()->region() : std::nullopt;
    // Regions "RU" and "PL" use the non-simple plural rule; any other region, or none, uses the
    // simple one.
    bool simple = region != "RU" && region != "PL";
    return servingText(serving->measurementDescription(), meal.servingQuantity(), serving->servingDescription(),
                       serving->measurementDescriptionSingle(), serving->measurementDescriptionFew(),
                       serving->measurementDescriptionOther(), simple);
}

std::string WidgetFormattingHelper::recipeServingText(VimoRecipe& recipe) {
    std::optional<std::string> name = recipe.servingName();
    platform::Number quantity = recipe.eatenServingQuantity().value_or(platform::Number(1));
    // The recipe's serving name serves as both names, with no plural forms, and a missing eaten
    // quantity counts as 1.
    return servingText(name, quantity, name, std::nullopt, std::nullopt, std::nullopt, true);
}

// There is no metric text without an amount, a unit and a description, when the unit equals the
// description, or when the amount is 0. The amount is per serving and is multiplied by the
// quantity: 30 g per serving at 2 servings gives 60.
std::optional<std::string> WidgetFormattingHelper::metricServingText(const VimoAppMeal& meal) {
    std::shared_ptr<VimoServingPresentable> serving = meal.choosenServing();
    const auto& amount = serving->metricServingAmount();
    const auto& unit = serving->metricServingUnit();
    const auto& description = serving->measurementDescription();
    if (!amount || !unit || !description) return std::nullopt;
    // "100 g" of a serving that already is "g" would only repeat the portion.
    if (*unit == *description) return std::nullopt;
    if (*amount == platform::Number(0)) return std::nullopt;
    double total = finiteOrZero(amount->doubleValue() * meal.servingQuantity().doubleValue());
    std::string count = FormattingHelper::metricQuantityString(total);
    std::string unitText = text(*unit);
    // A unit text without a format configuration is appended straight after the count; otherwise
    // the plural is chosen for the quantity as shown after rounding, so the word agrees with the
    // printed number.
    if (!platform::splitFormatConfig(unitText).config) return count + unitText;
    // A unit that is a plural entry ("cup") is a word that follows the count
    // it shows, as a serving's name does: "2 cups", never "2%#@name@".
    return count + ' ' + pluralCountString(*unit, FormattingHelper::shownMetricQuantity(total));
}

// Eaten servings divided by the portion count, each defaulting to 1: 2 eaten of 4 portions gives
// 0.5.
double WidgetFormattingHelper::recipeShare(VimoRecipe& recipe) {
    double eaten = recipe.eatenServingQuantity().value_or(platform::Number(1)).doubleValue();
    double portions = recipe.portionCount().value_or(platform::Number(1)).doubleValue();
    return eaten / portions;
}

double WidgetFormattingHelper::energyFactor(EnergyUnit energyUnit) {
    return energyUnit == EnergyUnit::kilojoules ? 4.184 : 1.0;
}

// Accepts both the raw keys and their translations, so a name that is already translated is still
// recognised.
bool isGramUnit(const std::string& name) {
    return name == "g" || name == text("g") || name == "serving_g" || name == text("serving_g");
}

}  // namespace vimo

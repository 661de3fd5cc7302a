/*
 * Answers both widgets' configuration questions from the option tables. It builds new option lists
 * on each call and picks defaults by identifier.
 */
#include "IntentHandler.h"

#include <algorithm>
#include <string>

namespace vimo {
namespace {

template <class T>
std::shared_ptr<T> optionWithIdentifier(const std::vector<std::shared_ptr<T>>& options, const std::string& identifier) {
    // A linear search that skips null entries. The first option whose identifier matches wins, and
    // no match gives nullptr.
    auto it = std::find_if(options.begin(), options.end(),
                           [&](const auto& option) { return option && option->identifier() == identifier; });
    return it == options.end() ? nullptr : *it;
}

}  // namespace

void IntentHandler::provideTypeOptionsCollectionForFoodList(
    const std::shared_ptr<FoodListTypeIntent>&, const FoodListTypeIntentHandling::TypeCollectionCompletion& withCompletion) {
    // T is named explicitly because the builder is a function pointer, which template deduction
    // cannot match to a std::function parameter.
    provideOptionsCollection<FoodListType>(withCompletion, &FoodListType::allOptions);
}

void IntentHandler::provideTypeOptionsCollectionForOneCircleWidget(
    const std::shared_ptr<OneCircleWidgetIntent>&,
    const OneCircleWidgetIntentHandling::TypeCollectionCompletion& withCompletion) {
    provideOptionsCollection<OneCircleWidgetType>(withCompletion, &OneCircleWidgetType::allOptions);
}

std::shared_ptr<platform::Object> IntentHandler::handlerForIntent(const std::shared_ptr<platform::INIntent>&) {
    return shared_from_this();
}

std::shared_ptr<OneCircleWidgetType> IntentHandler::defaultTypeForOneCircleWidget(
    const std::shared_ptr<OneCircleWidgetIntent>&) {
    // In the one-circle table this finds the second option, "carbs". If that identifier is
    // removed, the widget has no default.
    return optionWithIdentifier(OneCircleWidgetType::allOptions(), "carbs");
}

std::shared_ptr<FoodListType> IntentHandler::defaultTypeForFoodList(const std::shared_ptr<FoodListTypeIntent>&) {
    return optionWithIdentifier(FoodListType::allOptions(), "Favorites");
}

}  // namespace vimo

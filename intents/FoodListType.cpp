/*
 * Builds the food list options and the typed results of resolving them. allOptions turns the fixed
 * table of identifier and text-key pairs into new option objects, with each display string looked
 * up through optionDisplayString at call time. The typed resolution constructors pass options on
 * to the platform's success, disambiguation and confirmation builders. The untyped constructors,
 * which take any INObject, stop the process through fatalError.
 */
#include "FoodListType.h"

#include "FatalError.h"
#include "OptionTexts.h"

namespace vimo {
namespace {

// Where the untyped resolution operations report their stop, as in both
// programs' crash reports.
constexpr const char* kSourceFile = "FoodListType";
// Each untyped constructor passes one of these to fatalError as its line. The values differ, so
// the three cases stay apart in the report.
constexpr int kSuccessLine = 44;
constexpr int kDisambiguationLine = 49;
constexpr int kConfirmationLine = 54;

struct Option {
    const char* identifier;
    const char* displayKey;
};

// IntentHandler picks its default by the identifier "Favorites", so renaming it leaves the food
// list with no default. displayKey is only a text key and is looked up anew on each allOptions
// call.
constexpr Option kOptions[] = {{"Recent", "recent"}, {"Favorites", "favorites"}};

}  // namespace

std::shared_ptr<FoodListType> FoodListType::init() {
    // An option with no identifier, an empty display string and no pronunciation hint.
    return make<FoodListType>(std::nullopt, "", std::nullopt);
}

std::shared_ptr<FoodListType> FoodListType::initWithIdentifier(std::optional<std::string> identifier,
                                                                             std::string displayString,
                                                                             std::optional<std::string> pronunciationHint) {
    return make<FoodListType>(std::move(identifier), std::move(displayString), std::move(pronunciationHint));
}

std::shared_ptr<FoodListType> FoodListType::initWithCoder(platform::Coder& coder) {
    return makeDecoded<FoodListType>(coder);
}

std::vector<std::shared_ptr<FoodListType>> FoodListType::allOptions() {
    std::vector<std::shared_ptr<FoodListType>> options;
    for (const auto& option : kOptions)
        options.push_back(initWithIdentifier(option.identifier, optionDisplayString(option.displayKey)));
    return options;
}

std::shared_ptr<FoodListTypeResolutionResult> FoodListTypeResolutionResult::init() {
    // A result that still needs a value, with no candidate options.
    return make<FoodListTypeResolutionResult>(Kind::needsValue, {});
}

std::shared_ptr<FoodListTypeResolutionResult>
FoodListTypeResolutionResult::successWithResolvedFoodListType(
    std::shared_ptr<FoodListType> resolvedFoodListType) {
    return makeSuccess<FoodListTypeResolutionResult>(std::move(resolvedFoodListType));
}

std::shared_ptr<FoodListTypeResolutionResult>
FoodListTypeResolutionResult::disambiguationWithFoodListTypesToDisambiguate(
    const std::vector<std::shared_ptr<FoodListType>>& foodListTypesToDisambiguate) {
    // Each typed pointer is upcast to the element type the platform builder takes. An empty input
    // gives an empty candidate list.
    return makeDisambiguation<FoodListTypeResolutionResult>(
        {foodListTypesToDisambiguate.begin(), foodListTypesToDisambiguate.end()});
}

std::shared_ptr<FoodListTypeResolutionResult>
FoodListTypeResolutionResult::confirmationRequiredWithFoodListTypeToConfirm(
    std::shared_ptr<FoodListType> foodListTypeToConfirm) {
    return makeConfirmationRequired<FoodListTypeResolutionResult>(std::move(foodListTypeToConfirm));
}

std::shared_ptr<FoodListTypeResolutionResult> FoodListTypeResolutionResult::successWithResolvedObject(
    std::shared_ptr<platform::INObject>) {
    // Reaching here ends the process. Callers must use the typed constructors above instead.
    fatalError(kSourceFile, kSuccessLine);
}

std::shared_ptr<FoodListTypeResolutionResult>
FoodListTypeResolutionResult::disambiguationWithObjectsToDisambiguate(
    std::vector<std::shared_ptr<platform::INObject>>) {
    fatalError(kSourceFile, kDisambiguationLine);
}

std::shared_ptr<FoodListTypeResolutionResult>
FoodListTypeResolutionResult::confirmationRequiredWithObjectToConfirm(std::shared_ptr<platform::INObject>) {
    fatalError(kSourceFile, kConfirmationLine);
}

}  // namespace vimo

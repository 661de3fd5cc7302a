/*
 * Builds the one-circle widget's options and the typed results of resolving them. allOptions walks
 * a fixed six-entry table of identifier and text-key pairs, making a new option for each with its
 * display string looked up through optionDisplayString. The typed resolution constructors hand
 * options to the platform's success, disambiguation and confirmation builders. The untyped ones,
 * which take any INObject, stop the process through fatalError.
 */
#include "OneCircleWidgetType.h"

#include "FatalError.h"
#include "OptionTexts.h"

namespace vimo {
namespace {

// Where the untyped resolution operations report their stop, as in both
// programs' crash reports.
constexpr const char* kSourceFile = "OneCircleWidgetType";
// Each untyped constructor passes one of these to fatalError as its line, so the three stops
// report different places.
constexpr int kSuccessLine = 44;
constexpr int kDisambiguationLine = 49;
constexpr int kConfirmationLine = 54;

struct Option {
    const char* identifier;
    const char* displayKey;
};

// "calories" shows the "energy" text whatever the user's energy unit.
constexpr Option kOptions[] = {
    {"calories", "energy"}, {"carbs", "carbs"}, {"protein", "protein"},
    {"fat", "fat"},         {"water", "water"}, {"fasting", "fasting.widget.title"},
};

}  // namespace

std::shared_ptr<OneCircleWidgetType> OneCircleWidgetType::init() {
    // An option with no identifier, an empty display string and no pronunciation hint.
    return make<OneCircleWidgetType>(std::nullopt, "", std::nullopt);
}

std::shared_ptr<OneCircleWidgetType> OneCircleWidgetType::initWithIdentifier(std::optional<std::string> identifier,
                                                                             std::string displayString,
                                                                             std::optional<std::string> pronunciationHint) {
    return make<OneCircleWidgetType>(std::move(identifier), std::move(displayString), std::move(pronunciationHint));
}

std::shared_ptr<OneCircleWidgetType> OneCircleWidgetType::initWithCoder(platform::Coder& coder) {
    return makeDecoded<OneCircleWidgetType>(coder);
}

std::vector<std::shared_ptr<OneCircleWidgetType>> OneCircleWidgetType::allOptions() {
    std::vector<std::shared_ptr<OneCircleWidgetType>> options;
    // Options come out in table order, calories first and fasting last. Index 1 is "carbs", which
    // IntentHandler takes as the default.
    for (const auto& option : kOptions)
        options.push_back(initWithIdentifier(option.identifier, optionDisplayString(option.displayKey)));
    return options;
}

std::shared_ptr<OneCircleWidgetTypeResolutionResult> OneCircleWidgetTypeResolutionResult::init() {
    // A result that still needs a value, with an empty candidate list.
    return make<OneCircleWidgetTypeResolutionResult>(Kind::needsValue, {});
}

std::shared_ptr<OneCircleWidgetTypeResolutionResult>
OneCircleWidgetTypeResolutionResult::successWithResolvedOneCircleWidgetType(
    std::shared_ptr<OneCircleWidgetType> resolvedOneCircleWidgetType) {
    return makeSuccess<OneCircleWidgetTypeResolutionResult>(std::move(resolvedOneCircleWidgetType));
}

std::shared_ptr<OneCircleWidgetTypeResolutionResult>
OneCircleWidgetTypeResolutionResult::disambiguationWithOneCircleWidgetTypesToDisambiguate(
    const std::vector<std::shared_ptr<OneCircleWidgetType>>& oneCircleWidgetTypesToDisambiguate) {
    // The typed pointers are upcast one by one into the platform's element type. An empty vector
    // gives no candidates.
    return makeDisambiguation<OneCircleWidgetTypeResolutionResult>(
        {oneCircleWidgetTypesToDisambiguate.begin(), oneCircleWidgetTypesToDisambiguate.end()});
}

std::shared_ptr<OneCircleWidgetTypeResolutionResult>
OneCircleWidgetTypeResolutionResult::confirmationRequiredWithOneCircleWidgetTypeToConfirm(
    std::shared_ptr<OneCircleWidgetType> oneCircleWidgetTypeToConfirm) {
    return makeConfirmationRequired<OneCircleWidgetTypeResolutionResult>(std::move(oneCircleWidgetTypeToConfirm));
}

std::shared_ptr<OneCircleWidgetTypeResolutionResult> OneCircleWidgetTypeResolutionResult::successWithResolvedObject(
    std::shared_ptr<platform::INObject>) {
    // Reaching here ends the process. Only the typed constructors above build results.
    fatalError(kSourceFile, kSuccessLine);
}

std::shared_ptr<OneCircleWidgetTypeResolutionResult>
OneCircleWidgetTypeResolutionResult::disambiguationWithObjectsToDisambiguate(
    std::vector<std::shared_ptr<platform::INObject>>) {
    fatalError(kSourceFile, kDisambiguationLine);
}

std::shared_ptr<OneCircleWidgetTypeResolutionResult>
OneCircleWidgetTypeResolutionResult::confirmationRequiredWithObjectToConfirm(std::shared_ptr<platform::INObject>) {
    fatalError(kSourceFile, kConfirmationLine);
}

}  // namespace vimo

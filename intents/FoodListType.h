#pragma once

#include "platform/intentkit/Coder.h"
#include "platform/intentkit/INObject.h"
#include "platform/intentkit/INObjectResolutionResult.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimo {

// Which list the food widget shows: "Recent" or "Favorites" (the option's
// identifier, capitalised unlike the one-circle options).
class FoodListType : public platform::INObject {
public:
    static constexpr const char* kClassName = "FoodListType";

    static std::shared_ptr<FoodListType> init();
    static std::shared_ptr<FoodListType> initWithIdentifier(
        std::optional<std::string> identifier, std::string displayString,
        std::optional<std::string> pronunciationHint = std::nullopt);
    static std::shared_ptr<FoodListType> initWithCoder(platform::Coder& coder);
    static bool supportsSecureCoding() { return true; }

    // A new list of the two options in their fixed order, with display strings
    // in the user's language.
    static std::vector<std::shared_ptr<FoodListType>> allOptions();

    std::string className() const override { return kClassName; }
};

class FoodListTypeResolutionResult : public platform::INObjectResolutionResult {
public:
    static constexpr const char* kClassName = "FoodListTypeResolutionResult";

    static std::shared_ptr<FoodListTypeResolutionResult> init();
    static std::shared_ptr<FoodListTypeResolutionResult> successWithResolvedFoodListType(
        std::shared_ptr<FoodListType> resolvedFoodListType);
    static std::shared_ptr<FoodListTypeResolutionResult> disambiguationWithFoodListTypesToDisambiguate(
        const std::vector<std::shared_ptr<FoodListType>>& foodListTypesToDisambiguate);
    static std::shared_ptr<FoodListTypeResolutionResult> confirmationRequiredWithFoodListTypeToConfirm(
        std::shared_ptr<FoodListType> foodListTypeToConfirm);

    // Only typed results exist for this parameter: these stop the process.
    [[noreturn]] static std::shared_ptr<FoodListTypeResolutionResult> successWithResolvedObject(
        std::shared_ptr<platform::INObject> resolvedObject);
    [[noreturn]] static std::shared_ptr<FoodListTypeResolutionResult> disambiguationWithObjectsToDisambiguate(
        std::vector<std::shared_ptr<platform::INObject>> objectsToDisambiguate);
    [[noreturn]] static std::shared_ptr<FoodListTypeResolutionResult> confirmationRequiredWithObjectToConfirm(
        std::shared_ptr<platform::INObject> objectToConfirm);

    std::string className() const override { return kClassName; }
};

}  // namespace vimo

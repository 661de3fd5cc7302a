#pragma once

#include "FoodListTypeIntent.h"
#include "OneCircleWidgetIntent.h"
#include "platform/intentkit/INExtension.h"
#include "platform/intentkit/INObjectCollection.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vimo {

// The principal class of Sundrel: lists the options of both configurable
// widgets and their defaults. It keeps no state; every answer is built anew, so
// a change of the app's language shows at the next question.
class IntentHandler : public platform::INExtension,
                      public OneCircleWidgetIntentHandling,
                      public FoodListTypeIntentHandling {
public:
    static constexpr const char* kClassName = "IntentHandler";

    static std::shared_ptr<IntentHandler> init() { return std::make_shared<IntentHandler>(); }

    void provideTypeOptionsCollectionForFoodList(const std::shared_ptr<FoodListTypeIntent>& intent,
                                                 const FoodListTypeIntentHandling::TypeCollectionCompletion& withCompletion) override;
    void provideTypeOptionsCollectionForOneCircleWidget(
        const std::shared_ptr<OneCircleWidgetIntent>& intent,
        const OneCircleWidgetIntentHandling::TypeCollectionCompletion& withCompletion) override;
    // The handler itself, for every intent.
    std::shared_ptr<platform::Object> handlerForIntent(const std::shared_ptr<platform::INIntent>& intent) override;
    // The "carbs" option, or nullptr.
    std::shared_ptr<OneCircleWidgetType> defaultTypeForOneCircleWidget(
        const std::shared_ptr<OneCircleWidgetIntent>& intent) override;
    // The "Favorites" option, or nullptr.
    std::shared_ptr<FoodListType> defaultTypeForFoodList(const std::shared_ptr<FoodListTypeIntent>& intent) override;

    // Builds the options and hands them to the completion, in one untitled
    // section and without error, before returning.
    template <class T>
    static void provideOptionsCollection(
        const std::function<void(std::shared_ptr<platform::INObjectCollection<T>>, std::optional<platform::Error>)>& completion,
        const std::function<std::vector<std::shared_ptr<T>>()>& optionBuilder) {
        completion(platform::INObjectCollection<T>::initWithItems(optionBuilder()), std::nullopt);
    }

    std::string className() const override { return kClassName; }
};

}  // namespace vimo

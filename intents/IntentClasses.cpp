/*
 * Registers the intent classes by name and declares each intent's single "type" parameter, once
 * per process. typeParameter turns a handling protocol's typed options and default methods into
 * closures that take an untyped handler and intent, so the platform can ask any handler without
 * knowing its protocol. Intent decoding calls registerIntentClasses first, so the definitions
 * exist before any parameter is read.
 */
#include "IntentClasses.h"

#include "FoodListTypeIntent.h"
#include "IntentHandler.h"
#include "OneCircleWidgetIntent.h"
#include "platform/foundation/Dispatch.h"
#include "platform/intentkit/ClassRegistry.h"
#include "platform/intentkit/INIntentDefinition.h"

namespace vimo {
namespace {

using platform::ClassRegistry;

// The "type" parameter of an intent, asked of a handler through the intent's
// handling protocol.
template <class Intent, class Handling, class Option>
platform::INParameterDefinition typeParameter(
    void (Handling::*provideOptions)(const std::shared_ptr<Intent>&, const typename Handling::TypeCollectionCompletion&),
    std::shared_ptr<Option> (Handling::*defaultType)(const std::shared_ptr<Intent>&)) {
    platform::INParameterDefinition parameter;
    // This name must match the key that the intents' type() and setType() read and write.
    parameter.name = "type";
    parameter.valueClassName = Option::kClassName;
    parameter.provideOptions = [provideOptions](const std::shared_ptr<platform::Object>& handler,
                                                const std::shared_ptr<platform::INIntent>& intent,
                                                const platform::INObjectCollectionCompletion& completion) {
        auto handling = std::dynamic_pointer_cast<Handling>(handler);
        auto typedIntent = std::dynamic_pointer_cast<Intent>(intent);
        // false tells the caller that the handler or intent is of another kind. In that case the
        // completion is never called.
        if (!handling || !typedIntent) return false;
        ((*handling).*provideOptions)(typedIntent, [completion](auto collection, std::optional<platform::Error> error) {
            // Rewraps the typed collection as a collection of INObject for the untyped completion.
            // A null collection stays null, and the error passes through unchanged.
            completion(collection ? platform::INObjectCollection<platform::INObject>::initWithCollection(*collection) : nullptr,
                       std::move(error));
        });
        return true;
    };
    parameter.defaultValue = [defaultType](const std::shared_ptr<platform::Object>& handler,
                                           const std::shared_ptr<platform::INIntent>& intent)
        -> std::optional<std::shared_ptr<platform::INObject>> {
        auto handling = std::dynamic_pointer_cast<Handling>(handler);
        auto typedIntent = std::dynamic_pointer_cast<Intent>(intent);
        // nullopt means the handler cannot answer for this intent. An engaged optional holding
        // nullptr means it answered with no default.
        if (!handling || !typedIntent) return std::nullopt;
        return std::shared_ptr<platform::INObject>(((*handling).*defaultType)(typedIntent));
    };
    return parameter;
}

// Guards the registration block so that repeated or concurrent calls run it only once.
platform::OnceFlag gRegistered;

}  // namespace

void registerIntentClasses() {
    platform::dispatchOnce(gRegistered, [] {
        ClassRegistry::registerClass<OneCircleWidgetIntent, platform::INIntent>();
        ClassRegistry::registerClass<OneCircleWidgetIntentResponse, platform::INIntentResponse>();
        ClassRegistry::registerClass<OneCircleWidgetType, platform::INObject>();
        ClassRegistry::registerClass<OneCircleWidgetTypeResolutionResult, platform::INObjectResolutionResult>();
        ClassRegistry::registerClass<FoodListTypeIntent, platform::INIntent>();
        ClassRegistry::registerClass<FoodListTypeIntentResponse, platform::INIntentResponse>();
        ClassRegistry::registerClass<FoodListType, platform::INObject>();
        ClassRegistry::registerClass<FoodListTypeResolutionResult, platform::INObjectResolutionResult>();
        ClassRegistry::registerClass<IntentHandler, platform::INExtension>();

        // Each definition pairs an intent class name with its parameter list. The member pointers
        // bind the options and default questions of that intent's own handling protocol.
        platform::INIntentDefinitions::add(
            {OneCircleWidgetIntent::kClassName,
             {typeParameter(&OneCircleWidgetIntentHandling::provideTypeOptionsCollectionForOneCircleWidget,
                            &OneCircleWidgetIntentHandling::defaultTypeForOneCircleWidget)}});
        platform::INIntentDefinitions::add(
            {FoodListTypeIntent::kClassName,
             {typeParameter(&FoodListTypeIntentHandling::provideTypeOptionsCollectionForFoodList,
                            &FoodListTypeIntentHandling::defaultTypeForFoodList)}});
    });
}

}  // namespace vimo

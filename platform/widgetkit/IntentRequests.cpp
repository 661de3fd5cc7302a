/*
 * Answers the two configuration questions that a widget host asks an intents extension.
 * registerIntentRequests shares one IntentQuestions object between the provideOptions and
 * defaultValue methods. Each request first goes through question(), which checks the intent name,
 * the supported list, the parameter name and the handler in that order. The parameter definition
 * is then asked, and its answer is turned into JSON by optionJSON and collectionJSON.
 */
#include "IntentRequests.h"

#include "platform/intentkit/ClassRegistry.h"
#include "platform/intentkit/INIntentDefinition.h"

#include <algorithm>
#include <optional>

namespace platform {
namespace {

// A null option becomes JSON null, and a missing identifier is written as "identifier":null.
nlohmann::ordered_json optionJSON(const std::shared_ptr<INObject>& option) {
    if (!option) return nullptr;
    return {{"identifier", option->identifier() ? nlohmann::ordered_json(*option->identifier()) : nlohmann::ordered_json(nullptr)},
            {"displayString", option->displayString()}};
}

// Sections and items keep the collection's order, and a section without a title gets "title":null.
nlohmann::ordered_json collectionJSON(const INObjectCollection<INObject>& collection) {
    auto sections = nlohmann::ordered_json::array();
    for (const auto& section : collection.sections()) {
        auto items = nlohmann::ordered_json::array();
        for (const auto& item : section.items()) items.push_back(optionJSON(item));
        sections.push_back({{"title", section.title() ? nlohmann::ordered_json(*section.title()) : nlohmann::ordered_json(nullptr)},
                            {"items", std::move(items)}});
    }
    return {{"sections", std::move(sections)}};
}

// The question's intent, parameter and handler, or the error answer's reason.
struct Question {
    std::shared_ptr<INIntent> intent;
    // Holds its own copy of the definition's parameter.
    INParameterDefinition parameter;
    std::shared_ptr<Object> handler;
};

class IntentQuestions {
public:
    IntentQuestions(std::shared_ptr<INIntentHandlerProviding> extension, std::vector<std::string> supportedIntents)
        : extension_(std::move(extension)), supportedIntents_(std::move(supportedIntents)) {}

    Question question(const Request& request) const {
        const auto& intentName = request.stringField("intent");
        const auto& parameterName = request.stringField("parameter");
        auto definition = INIntentDefinitions::find(intentName);
        // An intent name with no definition, a class that is not a kind of INIntent, or an
        // instance that fails the cast all end as unknownIntent.
        auto intent = definition && ClassRegistry::isKindOfClass(intentName, INIntent::kClassName)
                          ? std::dynamic_pointer_cast<INIntent>(ClassRegistry::instantiate(intentName))
                          : nullptr;
        if (!intent) throw RequestError(RequestErrorCode::unknownIntent, "unknown intent \"" + intentName + "\"");
        // The unknown check runs first. With supported ["A"], a defined intent "B" gives
        // unsupportedIntent, while an undefined "C" gives unknownIntent.
        if (!supportedIntents_.empty() &&
            std::find(supportedIntents_.begin(), supportedIntents_.end(), intentName) == supportedIntents_.end())
            throw RequestError(RequestErrorCode::unsupportedIntent, "this extension does not handle " + intentName);
        // The definition is non-null here, because without it the intent would have been null and
        // the request already refused.
        const auto* parameter = definition->parameter(parameterName);
        if (!parameter)
            throw RequestError(RequestErrorCode::unknownParameter,
                               intentName + " has no parameter \"" + parameterName + "\"");
        // With no extension there is no handler, and the request is answered as unsupportedIntent.
        auto handler = extension_ ? extension_->handlerForIntent(intent) : nullptr;
        if (!handler) throw RequestError(RequestErrorCode::unsupportedIntent, "no handler for " + intentName);
        return {intent, *parameter, handler};
    }

    nlohmann::ordered_json provideOptions(const Request& request) const {
        auto q = question(request);
        // Exactly one of result and failure is set once the completion has run, and neither is set
        // if it never ran.
        std::optional<nlohmann::ordered_json> result;
        std::optional<Error> failure;
        // A false return is refused through notAdopted before any error or result the completion
        // stored is looked at.
        bool adopted = q.parameter.provideOptions(
            q.handler, q.intent, [&](std::shared_ptr<INObjectCollection<INObject>> collection, std::optional<Error> error) {
                // The first call of the completion wins, and later calls are ignored.
                if (result || failure) return;  // a second call changes nothing
                if (error)
                    failure = std::move(error);
                else
                    result = collection ? collectionJSON(*collection) : nlohmann::ordered_json(nullptr);
            });
        if (!adopted) throw notAdopted(q);
        if (failure) throw RequestError(RequestErrorCode::handlerFailed, failure->message);
        // Reached when the completion was not called before provideOptions returned.
        if (!result) throw RequestError(RequestErrorCode::internalError, "the handler did not answer");
        return *result;
    }

    nlohmann::ordered_json defaultValue(const Request& request) const {
        auto q = question(request);
        // An empty value counts as a handler that does not answer. A present but null option
        // becomes a null result through optionJSON.
        auto value = q.parameter.defaultValue(q.handler, q.intent);
        if (!value) throw notAdopted(q);
        return optionJSON(*value);
    }

private:
    static RequestError notAdopted(const Question& q) {
        return RequestError(RequestErrorCode::unsupportedIntent,
                            "the handler of " + q.intent->className() + " does not answer its questions");
    }

    std::shared_ptr<INIntentHandlerProviding> extension_;
    std::vector<std::string> supportedIntents_;
};

}  // namespace

void registerIntentRequests(RequestDispatcher& dispatcher, std::shared_ptr<INIntentHandlerProviding> extension,
                            std::vector<std::string> supportedIntents) {
    // Held by a shared pointer so that both registered lambdas use the same object after this call
    // returns.
    auto questions = std::make_shared<IntentQuestions>(std::move(extension), std::move(supportedIntents));
    // Registering again replaces these methods on the dispatcher with the new extension's
    // handlers.
    dispatcher.registerMethod("provideOptions", [questions](const Request& r) { return questions->provideOptions(r); });
    dispatcher.registerMethod("defaultValue", [questions](const Request& r) { return questions->defaultValue(r); });
}

}  // namespace platform

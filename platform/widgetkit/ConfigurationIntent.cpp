/*
 * Turns a widget host's JSON configuration into the widget's intent. configurationIntent checks
 * the overall shape and makes a fresh intent from the widget. For each member it finds the named
 * parameter in the intent's definition, and option() rebuilds the chosen value by unarchiving it
 * as that parameter's value class. Every problem is thrown as a RequestError, and the caller
 * answers with an error instead of a partly filled intent.
 */
#include "ConfigurationIntent.h"

#include "RequestProtocol.h"
#include "platform/intentkit/Coder.h"
#include "platform/intentkit/INIntentDefinition.h"

namespace platform {
namespace {

RequestError invalid(const std::string& message) { return RequestError(RequestErrorCode::invalidField, message); }

// The option as the parameter's own class, through its archive, so that the
// class decides what a valid option is.
std::shared_ptr<Object> option(const INParameterDefinition& parameter, const nlohmann::json& value) {
    const std::string where = "the configuration's \"" + parameter.name + "\"";
    if (!value.is_object()) throw invalid(where + " must be an object or null");
    // The archive is seeded with an empty displayString and then overwritten member by member, so
    // {"identifier":"x"} unarchives with "" as its display string.
    nlohmann::json archive = {{Coder::kClassKey, parameter.valueClassName}, {"displayString", ""}};
    for (const auto& [key, member] : value.items()) {
        if (key != "identifier" && key != "displayString")
            throw invalid(where + " has an unknown member \"" + key + "\"");
        // Only the identifier may be null; a null displayString is refused.
        if (!member.is_string() && !(key == "identifier" && member.is_null()))
            throw invalid(where + "'s \"" + key + "\" must be a text");
        archive[key] = member;
    }
    auto object = Coder::unarchiveObject(archive, parameter.valueClassName);
    if (!object) throw invalid(where + " is not a " + parameter.valueClassName);
    return object;
}

}  // namespace

std::shared_ptr<INIntent> configurationIntent(const WidgetConfiguration& widget, const nlohmann::json& configuration) {
    if (!configuration.is_null() && !configuration.is_object())
        throw invalid("the \"configuration\" member must be an object or null");
    if (!widget.intentClassName()) {
        // An empty object counts as no configuration, so a static widget accepts {} as well as
        // null.
        if (!configuration.is_null() && !configuration.empty())
            throw invalid("the widget \"" + widget.kind() + "\" takes no configuration");
        return nullptr;
    }
    auto intent = widget.makeIntent();
    // An empty configuration returns the fresh intent without looking up a definition.
    if (configuration.is_null() || configuration.empty()) return intent;

    auto definition = INIntentDefinitions::find(*widget.intentClassName());
    for (const auto& [name, value] : configuration.items()) {
        // When the definition is not found, every member name is refused as an unknown parameter.
        const INParameterDefinition* parameter = definition ? definition->parameter(name) : nullptr;
        if (!parameter)
            throw RequestError(RequestErrorCode::unknownParameter,
                               *widget.intentClassName() + " has no parameter \"" + name + "\"");
        // A null member clears the parameter instead of going through option().
        intent->setValueForParameter(name, value.is_null() ? nullptr : option(*parameter, value));
    }
    return intent;
}

}  // namespace platform

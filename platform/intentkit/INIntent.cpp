/*
 * Stores intent parameter values by name, where a missing entry means no value. They are archived
 * as a nested "parameters" object holding one object archive per parameter. Decoding looks up the
 * definition for the intent's runtime class name to learn which keys to read and which class each
 * value must have.
 */
#include "INIntent.h"

#include "INIntentDefinition.h"

namespace platform {

std::shared_ptr<INIntent> INIntent::initWithCoder(Coder& coder) {
    auto intent = init();
    if (!intent->decode(coder)) return nullptr;
    return intent;
}

std::shared_ptr<Object> INIntent::valueForParameter(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? nullptr : it->second;
}

void INIntent::setValueForParameter(const std::string& name, std::shared_ptr<Object> value) {
    // Removing on nullptr keeps the map holding only real values, which parameterNames relies on.
    if (value)
        parameters_[name] = std::move(value);
    else
        parameters_.erase(name);
}

std::vector<std::string> INIntent::parameterNames() const {
    std::vector<std::string> names;
    // std::map iterates in key order, so the names come out sorted.
    for (const auto& [name, value] : parameters_) names.push_back(name);
    return names;
}

void INIntent::encodeWithCoder(Coder& coder) const {
    Coder parameters;
    // A value that cannot be archived becomes null and so reads back as no value.
    for (const auto& [name, value] : parameters_) parameters.encodeObject(name, value);
    coder.archive()["parameters"] = std::move(parameters.archive());
}

bool INIntent::decode(Coder& coder) {
    if (!coder.archive().is_object()) return false;
    // Cleared first so that no earlier value survives a decode.
    parameters_.clear();
    // className() is virtual, so a subclass finds its own definition rather than the base one.
    auto definition = INIntentDefinitions::find(className());
    // Without a definition or a "parameters" key, decoding succeeds with no values.
    if (!definition || !coder.containsValueForKey("parameters")) return true;
    Coder parameters(coder.archive().at("parameters"));
    if (parameters.archive().is_null()) return true;
    if (!parameters.archive().is_object()) return false;
    for (const auto& p : definition->parameters)
        setValueForParameter(p.name, parameters.decodeObjectOfClass(p.valueClassName, p.name));
    return true;
}

}  // namespace platform

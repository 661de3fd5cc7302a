/*
 * Keeps one process-wide table of intent definitions, keyed by intent class name and guarded by a
 * mutex. add replaces any earlier definition of the same class. find returns a copy, so callers
 * read it outside the lock.
 */
#include "INIntentDefinition.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

struct Definitions {
    std::mutex mutex;
    std::map<std::string, INIntentDefinition, std::less<>> byClass;
};

Definitions& definitions() {
    // Never freed, so the table outlives every static that may still use it at exit.
    static Definitions* d = new Definitions;  // lives as long as the process
    return *d;
}

}  // namespace

const INParameterDefinition* INIntentDefinition::parameter(std::string_view name) const {
    // A linear search where the first match wins. The pointer stays valid only as long as this
    // definition, usually a copy returned by find, lives.
    for (const auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}

void INIntentDefinitions::add(INIntentDefinition definition) {
    auto& d = definitions();
    std::lock_guard lock(d.mutex);
    std::string name = definition.intentClassName;
    d.byClass.insert_or_assign(std::move(name), std::move(definition));
}

std::optional<INIntentDefinition> INIntentDefinitions::find(std::string_view intentClassName) {
    auto& d = definitions();
    std::lock_guard lock(d.mutex);
    auto it = d.byClass.find(intentClassName);
    if (it == d.byClass.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform

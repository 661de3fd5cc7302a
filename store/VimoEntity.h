#pragma once

#include "platform/foundation/Date.h"
#include "platform/foundation/Number.h"
#include "platform/foundation/Value.h"
#include "platform/objectstore/ManagedObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimo {

using OptionalNumber = std::optional<platform::Number>;
using OptionalText = std::optional<std::string>;
using OptionalDate = std::optional<platform::Date>;

// The common ground of the diary's entity classes: typed reads and writes of
// the managed properties, and relationships handed out as their entity
// classes. A related object whose class was not registered (see
// registerEntityClasses) reads as absent rather than as the wrong type.
class VimoEntity : public platform::store::ManagedObject {
protected:
    OptionalNumber number(const char* key) { return numberForKey(key); }
    OptionalText text(const char* key) { return stringForKey(key); }
    OptionalDate date(const char* key) { return dateForKey(key); }
    // Absent numbers count as 0 and absent flags as NO in the computations.
    float floatOrZero(const char* key) {
        auto value = numberForKey(key);
        return value ? value->floatValue() : 0.0f;
    }
    bool flag(const char* key) {
        auto value = numberForKey(key);
        return value && value->boolValue();
    }

    template <class T>
    void put(const std::optional<T>& value, const char* key) {
        setValue(value ? platform::Value(*value) : platform::Value(), key);
    }

    template <class T>
    std::shared_ptr<T> related(const char* key) {
        return std::dynamic_pointer_cast<T>(relatedObjectForKey(key));
    }
    template <class T>
    std::vector<std::shared_ptr<T>> relatedSet(const char* key) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& object : relatedObjectsForKey(key))
            if (auto typed = std::dynamic_pointer_cast<T>(object)) out.push_back(std::move(typed));
        return out;
    }
};

// Makes fetches and relationships hand out the diary's entity classes
// (VimoDay, VimoMeal, …) instead of plain managed objects. Safe to call more
// than once; call it before the first fetch.
void registerEntityClasses();

}  // namespace vimo

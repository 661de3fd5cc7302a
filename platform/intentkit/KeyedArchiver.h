#pragma once

#include "Object.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// Archives an object as JSON text, such as
// {"$class":"OneCircleWidgetType","identifier":"carbs","displayString":"Carbs","pronunciationHint":null}.
class KeyedArchiver {
public:
    // None when the object is absent or cannot be archived.
    static std::optional<std::string> archivedDataWithRootObject(const std::shared_ptr<Object>& object);
};

class KeyedUnarchiver {
public:
    // The object, or nullptr when the text is no archive, names a class other
    // than `className` (or its subclasses), or holds fields of the wrong type.
    static std::shared_ptr<Object> unarchivedObjectOfClass(const std::string& className, const std::string& data);
    template <class T>
    static std::shared_ptr<T> unarchivedObjectOfClass(const std::string& data) {
        return std::dynamic_pointer_cast<T>(unarchivedObjectOfClass(T::kClassName, data));
    }
};

}  // namespace platform

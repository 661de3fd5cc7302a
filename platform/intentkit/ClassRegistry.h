#pragma once

#include "Coder.h"
#include "Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// One class known to the runtime by name.
struct ClassDescription {
    std::string name;
    std::string superclassName;  // empty for a root class
    std::function<std::shared_ptr<Object>()> make;  // the plain initialiser
    std::function<std::shared_ptr<Object>(Coder&)> decode;  // empty when not archivable
    bool supportsSecureCoding = false;
};

// The runtime's classes by name, so that a bundle's information dictionary or
// an archive can name the class to create.
class ClassRegistry {
public:
    // A later registration under the same name replaces the earlier one.
    static void registerClass(ClassDescription description);

    // Registers T (with T::kClassName, T::init and, when it has them,
    // T::initWithCoder and T::supportsSecureCoding) as a subclass of Super.
    template <class T, class Super = Object>
    static void registerClass() {
        registerClass(describe<T, Super>());
    }

    template <class T, class Super = Object>
    static ClassDescription describe() {
        ClassDescription d;
        d.name = T::kClassName;
        if constexpr (!std::is_same_v<T, Super>) d.superclassName = Super::kClassName;
        d.make = [] { return std::static_pointer_cast<Object>(T::init()); };
        if constexpr (requires(Coder& c) { T::initWithCoder(c); }) {
            d.decode = [](Coder& c) { return std::static_pointer_cast<Object>(T::initWithCoder(c)); };
            d.supportsSecureCoding = T::supportsSecureCoding();
        }
        return d;
    }

    static std::optional<ClassDescription> find(std::string_view name);
    // True when `name` is `ancestor` or inherits from it, following the
    // superclass names as registered.
    static bool isKindOfClass(std::string_view name, std::string_view ancestor);
    // A new object of the named class, or nullptr when no such class is known.
    static std::shared_ptr<Object> instantiate(std::string_view name);
};

}  // namespace platform

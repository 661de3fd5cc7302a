#pragma once

#include <memory>
#include <string>

namespace platform {

// What every runtime object answers, whether it is reached through its class or
// through one of the protocols it adopts.
class ObjectProtocol {
public:
    virtual ~ObjectProtocol() = default;
    // The name under which the class is known to the class registry.
    virtual std::string className() const = 0;
    // A one-line description such as "<OneCircleWidgetType>" for logs.
    virtual std::string description() const { return "<" + className() + ">"; }
};

// The root of the runtime's reference classes. Objects are always held by
// std::shared_ptr, so an operation can hand out the object itself.
class Object : public virtual ObjectProtocol, public std::enable_shared_from_this<Object> {
public:
    static constexpr const char* kClassName = "NSObject";

    static std::shared_ptr<Object> init() { return std::make_shared<Object>(); }
    std::string className() const override { return kClassName; }
};

}  // namespace platform

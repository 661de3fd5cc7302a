#pragma once

#include "Coder.h"
#include "Message.h"
#include "Object.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <cctype>
#include <type_traits>

namespace platform {

// One class known to the runtime by name.
struct ClassDescription {
    std::string name;
    std::string superclassName;  // empty for a root class
    std::function<std::shared_ptr<Object>()> make;  // the plain initialiser
    std::function<std::shared_ptr<Object>(Coder&)> decode;  // empty when not archivable
    bool supportsSecureCoding = false;
    // The messages its objects and the class itself answer by name, such as
    // "goalCarbs", "setGoalCarbs:" and "sharedSettings".
    std::map<std::string, InstanceMethod, std::less<>> instanceMethods;
    std::map<std::string, ClassMethod, std::less<>> classMethods;
};

// The runtime's classes by name, so that a bundle's information dictionary or
// an archive can name the class to create.
class ClassRegistry {
public:
    // A later registration under the same name replaces the earlier one.
    static void registerClass(ClassDescription description);

    // Registers T (with T::kClassName, T::init and, when it has them,
    // T::initWithCoder, T::supportsSecureCoding and T::describeMessages) as a
    // subclass of Super.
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
        if constexpr (requires(ClassDescription& c) { T::describeMessages(c); }) T::describeMessages(d);
        return d;
    }

    static std::optional<ClassDescription> find(std::string_view name);
    // True when `name` is `ancestor` or inherits from it, following the
    // superclass names as registered.
    static bool isKindOfClass(std::string_view name, std::string_view ancestor);
    // A new object of the named class, or nullptr when no such class is known.
    static std::shared_ptr<Object> instantiate(std::string_view name);

    // Sends a message by name, as code that knows only the name does: the
    // implementation of the receiver's class or its nearest superclass. None
    // when no class on the way answers the message, or the arguments are not
    // of the types it takes.
    static std::optional<MessageValue> sendMessage(const std::shared_ptr<Object>& receiver, std::string_view selector,
                                                   const MessageArguments& arguments = {});
    static std::optional<MessageValue> sendClassMessage(std::string_view className, std::string_view selector,
                                                        const MessageArguments& arguments = {});
};

// Fills a class's message table from its getters, setters and operations:
//
//   MessageTable<Settings>(d)
//       .property("goalCarbs", &Settings::goalCarbs, &Settings::setGoalCarbs)  // "goalCarbs", "setGoalCarbs:"
//       .readOnly("keyGoalCarbs", &Settings::keyGoalCarbs)
//       .operation("save", &Settings::save);
template <class T>
class MessageTable {
public:
    explicit MessageTable(ClassDescription& description) : d_(description) {}

    template <class Get>
    MessageTable& readOnly(const std::string& name, Get get) {
        d_.instanceMethods[name] = [get](Object& receiver, const MessageArguments& arguments) -> std::optional<MessageValue> {
            T* self = dynamic_cast<T*>(&receiver);
            if (!self || !arguments.empty()) return std::nullopt;
            return toMessageValue<Field<Get>>((self->*get)());
        };
        return *this;
    }

    template <class Get, class Set>
    MessageTable& property(const std::string& name, Get get, Set set) {
        readOnly(name, get);
        std::string setter = "set" + name + ":";
        setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
        d_.instanceMethods[setter] = [set](Object& receiver, const MessageArguments& arguments) -> std::optional<MessageValue> {
            T* self = dynamic_cast<T*>(&receiver);
            if (!self || arguments.size() != 1) return std::nullopt;
            std::optional<Field<Get>> value = fromMessageValue<Field<Get>>(arguments[0]);
            if (!value) return std::nullopt;
            (self->*set)(std::move(*value));
            return MessageValue(Value());
        };
        return *this;
    }

    // An operation without arguments or result.
    template <class Operation>
    MessageTable& operation(const std::string& name, Operation operation) {
        d_.instanceMethods[name] = [operation](Object& receiver, const MessageArguments& arguments) -> std::optional<MessageValue> {
            T* self = dynamic_cast<T*>(&receiver);
            if (!self || !arguments.empty()) return std::nullopt;
            (self->*operation)();
            return MessageValue(Value());
        };
        return *this;
    }

    // A class operation that returns an object: "sharedSettings", "shared".
    template <class Make>
    MessageTable& classObject(const std::string& name, Make make) {
        d_.classMethods[name] = [make](const MessageArguments& arguments) -> std::optional<MessageValue> {
            if (!arguments.empty()) return std::nullopt;
            return MessageValue(std::static_pointer_cast<Object>(make()));
        };
        return *this;
    }

    // A class operation from one argument to a value: "metricQuantityString:".
    template <class Argument, class Result>
    MessageTable& classFunction(const std::string& name, Result (*function)(Argument)) {
        d_.classMethods[name] = [function](const MessageArguments& arguments) -> std::optional<MessageValue> {
            if (arguments.size() != 1) return std::nullopt;
            std::optional<std::decay_t<Argument>> argument = fromMessageValue<std::decay_t<Argument>>(arguments[0]);
            if (!argument) return std::nullopt;
            return toMessageValue<std::decay_t<Result>>(function(*argument));
        };
        return *this;
    }

private:
    template <class Get>
    using Field = std::decay_t<decltype((std::declval<const T&>().*std::declval<Get>())())>;

    ClassDescription& d_;
};

}  // namespace platform

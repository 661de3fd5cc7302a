/*
 * Keeps one process-wide map from class name to ClassDescription, guarded by a mutex and filled
 * with the runtime's own classes on first use. Lookups, ancestry checks, instantiation and by-name
 * messages all read that map. Messages go up the chain of superclass names from the receiver's
 * class until a method table holds the selector. Each public call holds the lock only while it
 * reads the map, and results are copies, so a later registration cannot change a description
 * already returned.
 */
#include "ClassRegistry.h"

#include "INExtension.h"
#include "INIntent.h"
#include "INIntentResponse.h"
#include "INObject.h"
#include "INObjectResolutionResult.h"
#include "UserActivity.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

// The mutex guards only the map; it is taken by the public calls, not by add itself.
struct Registry {
    std::mutex mutex;
    std::map<std::string, ClassDescription, std::less<>> classes;
};

void add(Registry& r, ClassDescription d) {
    // The key is copied first because argument evaluation order is unspecified: reading d.name
    // inside the call could see it already moved into the value.
    std::string name = d.name;
    r.classes.insert_or_assign(std::move(name), std::move(d));
}

Registry* makeRegistry() {
    // Called once, from inside the function-local static, so seeding needs no lock.
    auto* r = new Registry;
    // The runtime starts out knowing its own classes.
    add(*r, ClassRegistry::describe<Object, Object>());
    // Object is described as its own super, which leaves its superclassName empty and makes it the
    // root; every other built-in class sits directly under it.
    add(*r, ClassRegistry::describe<INObject, Object>());
    add(*r, ClassRegistry::describe<INIntent, Object>());
    add(*r, ClassRegistry::describe<INIntentResponse, Object>());
    add(*r, ClassRegistry::describe<INObjectResolutionResult, Object>());
    add(*r, ClassRegistry::describe<INExtension, Object>());
    add(*r, ClassRegistry::describe<UserActivity, Object>());
    return r;
}

Registry& registry() {
    // The language runs this initialiser exactly once, even when several threads call registry()
    // at the same time.
    static Registry* r = makeRegistry();  // never freed: classes live as long as the process
    return *r;
}

}  // namespace

void ClassRegistry::registerClass(ClassDescription description) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    add(r, std::move(description));
}

std::optional<ClassDescription> ClassRegistry::find(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(name);
    if (it == r.classes.end()) return std::nullopt;
    return it->second;
}

bool ClassRegistry::isKindOfClass(std::string_view name, std::string_view ancestor) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::string current(name);
    // A registration loop (A under B under A) must not hang the lookup.
    for (size_t depth = 0; depth <= r.classes.size(); ++depth) {
        // The test comes before the lookup, so a name is always its own kind, even when it was
        // never registered.
        if (current == ancestor) return true;
        auto it = r.classes.find(current);
        // An unknown class or a root ends the walk without a match.
        if (it == r.classes.end() || it->second.superclassName.empty()) return false;
        current = it->second.superclassName;
    }
    return false;
}

namespace {

// The implementation of `selector` in the class or its nearest superclass that has one.
template <class Method>
std::optional<Method> findMethod(std::string_view className, std::string_view selector,
                                 std::map<std::string, Method, std::less<>> ClassDescription::*table) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::string current(className);
    // An empty current name means the walk passed a root, so the search stops.
    for (size_t depth = 0; depth <= r.classes.size() && !current.empty(); ++depth) {
        auto it = r.classes.find(current);
        // A break in the chain ends the search, even if a class further up would have the method.
        if (it == r.classes.end()) return std::nullopt;
        // The member pointer picks the instance or the class method table, so one walk serves both
        // kinds of message.
        const auto& methods = it->second.*table;
        if (auto found = methods.find(selector); found != methods.end()) return found->second;
        current = it->second.superclassName;
    }
    return std::nullopt;
}

}  // namespace

std::optional<MessageValue> ClassRegistry::sendMessage(const std::shared_ptr<Object>& receiver,
                                                       std::string_view selector, const MessageArguments& arguments) {
    if (!receiver) return std::nullopt;
    // The lock is released when findMethod returns a copy of the method. The method then runs
    // unlocked, so it may itself send messages without deadlocking the non-recursive mutex.
    auto method = findMethod(receiver->className(), selector, &ClassDescription::instanceMethods);
    if (!method) return std::nullopt;
    return (*method)(*receiver, arguments);
}

std::optional<MessageValue> ClassRegistry::sendClassMessage(std::string_view className, std::string_view selector,
                                                            const MessageArguments& arguments) {
    auto method = findMethod(className, selector, &ClassDescription::classMethods);
    if (!method) return std::nullopt;
    return (*method)(arguments);
}

std::shared_ptr<Object> ClassRegistry::instantiate(std::string_view name) {
    auto description = find(name);
    // describe always sets make, but a hand-built description passed to registerClass may leave it
    // empty.
    if (!description || !description->make) return nullptr;
    return description->make();
}

}  // namespace platform

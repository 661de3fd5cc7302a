/*
 * Checks ClassRegistry, which is reached only through static calls: instantiate builds objects by
 * their class name, and isKindOfClass walks superclass names. Fruit and Apple form a two-level
 * chain under INObject to test that walk. The describe helper registers classes by description
 * alone, which lets the tests build a superclass loop and register the same name twice, where the
 * later registration must win.
 */
#include "platform/intentkit/ClassRegistry.h"
#include "platform/intentkit/INExtension.h"
#include "platform/intentkit/INObject.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

class Fruit : public INObject {
public:
    static constexpr const char* kClassName = "Fruit";
    static std::shared_ptr<Fruit> init() { return std::make_shared<Fruit>(); }
    std::string className() const override { return kClassName; }
};

class Apple : public Fruit {
public:
    static constexpr const char* kClassName = "Apple";
    static std::shared_ptr<Apple> init() { return std::make_shared<Apple>(); }
    std::string className() const override { return kClassName; }
};

// A class known by name alone: no archiving, no messages.
ClassDescription describe(std::string name, std::string superclassName,
                          std::function<std::shared_ptr<Object>()> make = nullptr) {
    ClassDescription description;
    description.name = std::move(name);
    description.superclassName = std::move(superclassName);
    // With no make function, instantiate returns null for the class, as the LoopA check shows.
    description.make = std::move(make);
    return description;
}

TEST(ClassRegistry, MakesTheRuntimeClassesByName) {
    for (const char* name : {"NSObject", "INObject", "INIntent", "INIntentResponse", "INObjectResolutionResult",
                             "INExtension", "NSUserActivity"}) {
        SCOPED_TRACE(name);
        auto object = ClassRegistry::instantiate(name);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->className(), name);
    }
    // Names are matched exactly: a trailing space or an empty name finds nothing.
    EXPECT_EQ(ClassRegistry::instantiate("IntentHandler "), nullptr);
    EXPECT_EQ(ClassRegistry::instantiate(""), nullptr);
}

// Apple reaches NSObject through Fruit and INObject. A name is always a kind of itself, even when
// it is unregistered, but an unknown name reaches no ancestor.
TEST(ClassRegistry, FollowsSuperclassesByName) {
    ClassRegistry::registerClass<Fruit, INObject>();
    ClassRegistry::registerClass<Apple, Fruit>();
    struct Case {
        const char* name;
        const char* ancestor;
        bool expected;
    } cases[] = {
        {"Apple", "Apple", true},     {"Apple", "Fruit", true},    {"Apple", "INObject", true},
        {"Apple", "NSObject", true},  {"Fruit", "Apple", false},   {"Apple", "INIntent", false},
        {"Unknown", "NSObject", false}, {"Unknown", "Unknown", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " < " + c.ancestor);
        EXPECT_EQ(ClassRegistry::isKindOfClass(c.name, c.ancestor), c.expected);
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<Apple>(ClassRegistry::instantiate("Apple")));
}

// LoopA names LoopB, which names LoopA. The walk finds LoopB at the first step but stops at the
// repeat instead of looping, so NSObject is never reached.
TEST(ClassRegistry, SuperclassLoopEndsTheLookup) {
    ClassRegistry::registerClass(describe("LoopA", "LoopB"));
    ClassRegistry::registerClass(describe("LoopB", "LoopA"));
    EXPECT_FALSE(ClassRegistry::isKindOfClass("LoopA", "NSObject"));
    EXPECT_TRUE(ClassRegistry::isKindOfClass("LoopA", "LoopB"));
    EXPECT_EQ(ClassRegistry::instantiate("LoopA"), nullptr);  // no initialiser registered
}

TEST(ClassRegistry, LaterRegistrationReplacesTheClass) {
    ClassRegistry::registerClass(
        describe("Swapped", "NSObject", [] { return std::static_pointer_cast<Object>(INObject::init()); }));
    ClassRegistry::registerClass(
        describe("Swapped", "NSObject", [] { return std::static_pointer_cast<Object>(INExtension::init()); }));
    EXPECT_TRUE(std::dynamic_pointer_cast<INExtension>(ClassRegistry::instantiate("Swapped")));
}

}  // namespace

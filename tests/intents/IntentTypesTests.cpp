/*
 * Checks the intent types on their own: the fixed option lists, registration by class name with
 * the right ancestor, and the valid range of response codes. It also covers how responses and
 * intents come back from keyed archives, which option classes an intent accepts when decoded, and
 * the typed resolution-result factories. The fixture registers the intent classes before each
 * test, because lookup by name and decoding by "$class" both go through the class registry.
 * Archives here are JSON text whose "$class" key names the class to build.
 */
#include "intents/FoodListTypeIntent.h"
#include "intents/IntentClasses.h"
#include "intents/OneCircleWidgetIntent.h"
#include "platform/intentkit/ClassRegistry.h"
#include "platform/intentkit/KeyedArchiver.h"

#include <gtest/gtest.h>

namespace {

using namespace vimo;
using platform::ClassRegistry;
using platform::KeyedArchiver;
using platform::KeyedUnarchiver;

// Collects each option's identifier in order, with "(none)" for an option without one, so a whole
// list compares in one EXPECT_EQ.
template <class T>
std::vector<std::string> identifiers(const std::vector<std::shared_ptr<T>>& options) {
    std::vector<std::string> ids;
    for (const auto& o : options) ids.push_back(o->identifier().value_or("(none)"));
    return ids;
}

class IntentTypes : public ::testing::Test {
protected:
    // Runs before every test, so each test sees the classes registered whatever order gtest runs
    // them in.
    void SetUp() override { registerIntentClasses(); }
};

TEST_F(IntentTypes, OptionListsHaveTheirFixedOrder) {
    EXPECT_EQ(identifiers(OneCircleWidgetType::allOptions()),
              (std::vector<std::string>{"calories", "carbs", "protein", "fat", "water", "fasting"}));
    EXPECT_EQ(identifiers(FoodListType::allOptions()), (std::vector<std::string>{"Recent", "Favorites"}));
    // No option carries a pronunciation hint; only the identifier and display string are set.
    for (const auto& option : OneCircleWidgetType::allOptions()) EXPECT_EQ(option->pronunciationHint(), std::nullopt);
    // Each call builds new objects, so a language change shows at the next question.
    EXPECT_NE(OneCircleWidgetType::allOptions()[0].get(), OneCircleWidgetType::allOptions()[0].get());
}

TEST_F(IntentTypes, ClassesAreKnownByTheirNames) {
    struct Case {
        const char* name;
        const char* ancestor;
    } cases[] = {
        {"OneCircleWidgetIntent", "INIntent"},
        {"OneCircleWidgetIntentResponse", "INIntentResponse"},
        {"OneCircleWidgetType", "INObject"},
        {"OneCircleWidgetTypeResolutionResult", "INObjectResolutionResult"},
        {"FoodListTypeIntent", "INIntent"},
        {"FoodListTypeIntentResponse", "INIntentResponse"},
        {"FoodListType", "INObject"},
        {"FoodListTypeResolutionResult", "INObjectResolutionResult"},
        {"IntentHandler", "INExtension"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a fresh object from the name alone; a null result means the name is not
        // registered.
        auto object = ClassRegistry::instantiate(c.name);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->className(), c.name);
        // isKindOfClass works on names only, checking the registered ancestry without building an
        // object.
        EXPECT_TRUE(ClassRegistry::isKindOfClass(c.name, c.ancestor));
    }
    // The registry builds the concrete C++ type, not just an object that reports the right
    // className.
    EXPECT_TRUE(std::dynamic_pointer_cast<OneCircleWidgetIntent>(ClassRegistry::instantiate("OneCircleWidgetIntent")));
    EXPECT_TRUE(std::dynamic_pointer_cast<FoodListType>(ClassRegistry::instantiate("FoodListType")));
}

TEST_F(IntentTypes, ResponseCodesExistOnlyFromZeroToSix) {
    struct Case {
        int64_t raw;
        bool exists;
    } cases[] = {{INT64_MIN, false}, {-1, false}, {0, true}, {4, true}, {6, true}, {7, false}, {INT64_MAX, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        auto oneCircle = makeOneCircleWidgetIntentResponseCode(c.raw);
        auto foodList = makeFoodListTypeIntentResponseCode(c.raw);
        // ASSERT ends the case before an empty optional could be dereferenced below.
        ASSERT_EQ(oneCircle.has_value(), c.exists);
        ASSERT_EQ(foodList.has_value(), c.exists);
        if (c.exists) {
            // An accepted raw value round-trips: for example, raw 4 gives an enum whose underlying
            // value is 4 again.
            EXPECT_EQ(static_cast<int64_t>(*oneCircle), c.raw);
            EXPECT_EQ(static_cast<int64_t>(*foodList), c.raw);
        }
    }
}

TEST_F(IntentTypes, ResponseCodeIsZeroUnlessGiven) {
    auto activity = platform::UserActivity::initWithActivityType("configure");
    auto given = OneCircleWidgetIntentResponse::initWithCode(OneCircleWidgetIntentResponseCode::success, activity);
    // success carries raw code 4, and the given user activity is kept as the same object.
    EXPECT_EQ(static_cast<int64_t>(given->code()), 4);
    EXPECT_EQ(given->userActivity(), activity);
    // A null user activity is accepted by initWithCode.
    EXPECT_EQ(static_cast<int64_t>(FoodListTypeIntentResponse::initWithCode(FoodListTypeIntentResponseCode::success, nullptr)->code()), 4);
    EXPECT_EQ(static_cast<int64_t>(OneCircleWidgetIntentResponse::init()->code()), 0);
    EXPECT_EQ(static_cast<int64_t>(FoodListTypeIntentResponse::init()->code()), 0);

    // An archive that carries a code still decodes to 0; its user activity is kept.
    for (const char* name : {"OneCircleWidgetIntentResponse", "FoodListTypeIntentResponse"}) {
        SCOPED_TRACE(name);
        // The archive is built from each class name, so both response families run through the
        // same decode with the same code 4 and activity.
        std::string archive = std::string(R"({"$class":")") + name +
                              R"(","code":4,"userActivity":{"$class":"NSUserActivity","activityType":"configure"}})";
        // The request asks for the base class INIntentResponse; the object built is the subclass
        // named by "$class".
        auto decoded = KeyedUnarchiver::unarchivedObjectOfClass("INIntentResponse", archive);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->className(), name);
        // Whichever cast succeeds picks the branch. A FoodListType response falls to the else
        // branch, where a failed cast fails the test.
        if (auto r = std::dynamic_pointer_cast<OneCircleWidgetIntentResponse>(decoded)) {
            EXPECT_EQ(static_cast<int64_t>(r->code()), 0);
            ASSERT_TRUE(r->userActivity());
            // The nested "$class" of NSUserActivity is decoded into a user activity with its
            // activity type intact, even though the code beside it is dropped.
            EXPECT_EQ(r->userActivity()->activityType(), "configure");
        } else {
            auto f = std::dynamic_pointer_cast<FoodListTypeIntentResponse>(decoded);
            ASSERT_TRUE(f);
            EXPECT_EQ(static_cast<int64_t>(f->code()), 0);
        }
    }
}

TEST_F(IntentTypes, ChosenOptionTravelsInsideTheArchivedIntent) {
    auto intent = OneCircleWidgetIntent::init();
    EXPECT_EQ(intent->type(), nullptr);  // a new intent has no choice
    intent->setType(OneCircleWidgetType::initWithIdentifier("fasting", "Fasting"));
    auto decoded =
        KeyedUnarchiver::unarchivedObjectOfClass<OneCircleWidgetIntent>(*KeyedArchiver::archivedDataWithRootObject(intent));
    ASSERT_TRUE(decoded && decoded->type());
    EXPECT_EQ(decoded->type()->identifier(), "fasting");
    EXPECT_EQ(decoded->type()->displayString(), "Fasting");

    auto food = FoodListTypeIntent::init();
    food->setType(FoodListType::initWithIdentifier("Recent", "Recent"));
    auto decodedFood =
        KeyedUnarchiver::unarchivedObjectOfClass<FoodListTypeIntent>(*KeyedArchiver::archivedDataWithRootObject(food));
    ASSERT_TRUE(decodedFood && decodedFood->type());
    // The same round trip holds for the food-list family with its own option class.
    EXPECT_EQ(decodedFood->type()->identifier(), "Recent");
}

TEST_F(IntentTypes, OptionOfTheOtherFamilyIsNotAccepted) {
    struct Case {
        const char* name;
        const char* archive;
        bool hasType;
    } cases[] = {
        {"own option", R"({"$class":"OneCircleWidgetIntent","parameters":{"type":{"$class":"OneCircleWidgetType","identifier":"fat","displayString":"Fat"}}})", true},
        {"food option", R"({"$class":"OneCircleWidgetIntent","parameters":{"type":{"$class":"FoodListType","identifier":"Recent","displayString":"Recent"}}})", false},
        {"plain object", R"({"$class":"OneCircleWidgetIntent","parameters":{"type":{"$class":"INObject","identifier":"fat","displayString":"Fat"}}})", false},
        {"no choice", R"({"$class":"OneCircleWidgetIntent","parameters":{}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Decoding succeeds in every case. Only the nested "type" is dropped when its class is not
        // OneCircleWidgetType, even for a base INObject with a valid identifier.
        auto intent = KeyedUnarchiver::unarchivedObjectOfClass<OneCircleWidgetIntent>(c.archive);
        ASSERT_TRUE(intent);
        EXPECT_EQ(intent->type() != nullptr, c.hasType);
    }
    // An archive of another intent class gives null when a OneCircleWidgetIntent is asked for,
    // never an intent of the wrong class.
    EXPECT_EQ(KeyedUnarchiver::unarchivedObjectOfClass<OneCircleWidgetIntent>(R"({"$class":"FoodListTypeIntent"})"), nullptr);
}

TEST_F(IntentTypes, TypedResolutionResultsForwardTheirOptions) {
    using Kind = platform::INObjectResolutionResult::Kind;
    auto carbs = OneCircleWidgetType::initWithIdentifier("carbs", "Carbs");
    auto fat = OneCircleWidgetType::initWithIdentifier("fat", "Fat");
    // Each typed factory wraps the base resolution result, and the result reports its own subclass
    // name.
    auto success = OneCircleWidgetTypeResolutionResult::successWithResolvedOneCircleWidgetType(carbs);
    EXPECT_EQ(success->kind(), Kind::success);
    EXPECT_EQ(success->resolvedObject(), carbs);
    EXPECT_EQ(success->className(), "OneCircleWidgetTypeResolutionResult");
    // Disambiguation keeps the order it was given: fat before carbs.
    auto choose = OneCircleWidgetTypeResolutionResult::disambiguationWithOneCircleWidgetTypesToDisambiguate({fat, carbs});
    EXPECT_EQ(choose->kind(), Kind::disambiguation);
    // The options come back as base INObject pointers to the same objects, not as copies.
    EXPECT_EQ(choose->objectsToDisambiguate(), (std::vector<std::shared_ptr<platform::INObject>>{fat, carbs}));
    // A null option to confirm is accepted, and resolvedObject then reports null.
    auto confirm = OneCircleWidgetTypeResolutionResult::confirmationRequiredWithOneCircleWidgetTypeToConfirm(nullptr);
    EXPECT_EQ(confirm->kind(), Kind::confirmationRequired);
    EXPECT_EQ(confirm->resolvedObject(), nullptr);

    auto recent = FoodListType::initWithIdentifier("Recent", "Recent");
    // For a confirmation, the option to confirm is reported through resolvedObject.
    auto food = FoodListTypeResolutionResult::confirmationRequiredWithFoodListTypeToConfirm(recent);
    EXPECT_EQ(food->kind(), Kind::confirmationRequired);
    EXPECT_EQ(food->resolvedObject(), recent);
    EXPECT_EQ(FoodListTypeResolutionResult::successWithResolvedFoodListType(recent)->className(),
              "FoodListTypeResolutionResult");
}

}  // namespace

/*
 * Checks the intent handler behind widget configuration. Each options operation answers exactly
 * once through its completion, with one untitled section holding the fixed options. Each default
 * is the second option of its list, whatever the intent holds. The registered handler returns
 * itself for any intent, and the operations it leaves out give empty answers. Answer records how
 * often a completion ran and what it was given, so a test can tell one answer from none or
 * several.
 */
#include "intents/IntentClasses.h"
#include "intents/IntentHandler.h"
#include "platform/intentkit/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

using namespace vimo;

// Collects each option's identifier in order, writing "(none)" for an option without one, so a
// whole list can be compared in a single EXPECT_EQ.
template <class T>
std::vector<std::string> identifiers(const std::vector<std::shared_ptr<T>>& options) {
    std::vector<std::string> ids;
    for (const auto& o : options) ids.push_back(o->identifier().value_or("(none)"));
    return ids;
}

// Calls an options operation and keeps what its completion got.
template <class T>
struct Answer {
    // Stays 0 if the operation never answers; counts above 1 show a repeated answer, which the
    // stored fields alone could not reveal.
    int calls = 0;
    std::shared_ptr<platform::INObjectCollection<T>> collection;
    std::optional<platform::Error> error;

    auto completion() {
        // The lambda captures this, so the Answer must outlive every call of the completion. The
        // checks right after each operation expect the completion to have run before the operation
        // returned.
        return [this](std::shared_ptr<platform::INObjectCollection<T>> c, std::optional<platform::Error> e) {
            ++calls;
            // A later call overwrites an earlier one, so calls is the only trace left of a second
            // answer.
            collection = std::move(c);
            error = std::move(e);
        };
    }
};

TEST(IntentHandler, AnswersOptionsOnceInOneUntitledSection) {
    auto handler = IntentHandler::init();

    Answer<OneCircleWidgetType> oneCircle;
    handler->provideTypeOptionsCollectionForOneCircleWidget(OneCircleWidgetIntent::init(), oneCircle.completion());
    Answer<FoodListType> foodList;
    handler->provideTypeOptionsCollectionForFoodList(FoodListTypeIntent::init(), foodList.completion());

    EXPECT_EQ(oneCircle.calls, 1);
    EXPECT_FALSE(oneCircle.error);
    ASSERT_TRUE(oneCircle.collection);
    ASSERT_EQ(oneCircle.collection->sections().size(), 1u);
    // An untitled section reports std::nullopt as its title, not an empty string.
    EXPECT_EQ(oneCircle.collection->sections()[0].title(), std::nullopt);
    EXPECT_EQ(identifiers(oneCircle.collection->allItems()),
              (std::vector<std::string>{"calories", "carbs", "protein", "fat", "water", "fasting"}));

    EXPECT_EQ(foodList.calls, 1);
    EXPECT_FALSE(foodList.error);
    ASSERT_TRUE(foodList.collection);
    ASSERT_EQ(foodList.collection->sections().size(), 1u);
    EXPECT_EQ(identifiers(foodList.collection->allItems()), (std::vector<std::string>{"Recent", "Favorites"}));
}

TEST(IntentHandler, DefaultsAreCarbsAndFavorites) {
    auto handler = IntentHandler::init();
    auto oneCircle = handler->defaultTypeForOneCircleWidget(OneCircleWidgetIntent::init());
    ASSERT_TRUE(oneCircle);
    EXPECT_EQ(oneCircle->identifier(), "carbs");
    // The default's text is compared with the same entry of allOptions rather than a literal, so
    // the test holds in whatever language the tables supply.
    EXPECT_EQ(oneCircle->displayString(), OneCircleWidgetType::allOptions()[1]->displayString());
    auto foodList = handler->defaultTypeForFoodList(FoodListTypeIntent::init());
    ASSERT_TRUE(foodList);
    EXPECT_EQ(foodList->identifier(), "Favorites");
    EXPECT_EQ(foodList->displayString(), FoodListType::allOptions()[1]->displayString());

    // The intent is not read: a chosen option does not change the default.
    auto configured = OneCircleWidgetIntent::init();
    configured->setType(OneCircleWidgetType::initWithIdentifier("fat", "Fat"));
    EXPECT_EQ(handler->defaultTypeForOneCircleWidget(configured)->identifier(), "carbs");
}

TEST(IntentHandler, HandlesEveryIntentItself) {
    registerIntentClasses();
    // The handler is built by class name through the registry, so this checks the registration as
    // well as handlerForIntent.
    auto handler = std::dynamic_pointer_cast<IntentHandler>(platform::ClassRegistry::instantiate("IntentHandler"));
    ASSERT_TRUE(handler);
    std::shared_ptr<platform::INIntent> intents[] = {OneCircleWidgetIntent::init(), FoodListTypeIntent::init(),
                                                     platform::INIntent::init(), nullptr};
    for (const auto& intent : intents) {
        SCOPED_TRACE(intent ? intent->className() : "no intent");
        // Pointer equality: the handler returns the very same object, not a new handler.
        EXPECT_EQ(handler->handlerForIntent(intent), handler);
    }
    // The handler answers through both handling protocols.
    auto asObject = handler->handlerForIntent(nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<OneCircleWidgetIntentHandling>(asObject));
    EXPECT_TRUE(std::dynamic_pointer_cast<FoodListTypeIntentHandling>(asObject));
}

TEST(IntentHandler, OptionsCollectionWrapsWhateverTheBuilderGives) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<FoodListType>> options;
    } cases[] = {
        {"none", {}},
        {"one", {FoodListType::initWithIdentifier("Recent", "R")}},
        {"reversed", {FoodListType::initWithIdentifier("Favorites", "F"), FoodListType::initWithIdentifier("Recent", "R")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answer<FoodListType> answer;
        // The builder lambda stands in for the fixed option lists, so the wrapping is tested apart
        // from the content. The "none" case shows that an empty list still gives one section and
        // no error.
        IntentHandler::provideOptionsCollection<FoodListType>(answer.completion(), [&] { return c.options; });
        EXPECT_EQ(answer.calls, 1);
        EXPECT_FALSE(answer.error);
        ASSERT_TRUE(answer.collection);
        ASSERT_EQ(answer.collection->sections().size(), 1u);
        // Compared as shared_ptr vectors, so the same objects in the same order: the reversed case
        // stays reversed.
        EXPECT_EQ(answer.collection->allItems(), c.options);
    }
}

TEST(IntentHandler, OptionalOperationsItDoesNotImplementGiveNothing) {
    auto handler = IntentHandler::init();
    // Starts as an engaged empty vector, so a completion that passes nullopt shows up as a change.
    std::optional<std::vector<std::shared_ptr<OneCircleWidgetType>>> older{std::vector<std::shared_ptr<OneCircleWidgetType>>{}};
    handler->provideTypeOptionsForOneCircleWidget(OneCircleWidgetIntent::init(),
                                                  [&](auto options, auto) { older = std::move(options); });
    // The per-intent options operation answers with no options at all, not with an empty list.
    EXPECT_EQ(older, std::nullopt);
    std::shared_ptr<FoodListTypeIntentResponse> response;
    handler->handleFoodList(FoodListTypeIntent::init(), [&](auto r) { response = std::move(r); });
    ASSERT_TRUE(response);
    // The handle operation answers with a response whose code is 0, the code an unset response
    // carries.
    EXPECT_EQ(static_cast<int64_t>(response->code()), 0);
}

}  // namespace

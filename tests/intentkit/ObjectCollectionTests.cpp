/*
 * Checks how INObjectCollection arranges items into sections and what each
 * INObjectResolutionResult factory stores. The identifiers helper turns object lists into strings,
 * so expectations can compare order and content directly.
 */
#include "platform/intentkit/INObjectCollection.h"
#include "platform/intentkit/INObjectResolutionResult.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Null entries become "null" and objects without an identifier become "?", so both stay visible in
// comparisons.
std::vector<std::string> identifiers(const std::vector<std::shared_ptr<INObject>>& objects) {
    std::vector<std::string> ids;
    for (const auto& o : objects) ids.push_back(o ? o->identifier().value_or("?") : "null");
    return ids;
}

// Plain items go into one section with no title. The section exists even when there are no items.
TEST(ObjectCollection, ItemsMakeOneUntitledSection) {
    auto collection = INObjectCollection<INObject>::initWithItems({INObject::initWithIdentifier("a", "A"),
                                                                   INObject::initWithIdentifier("b", "B")});
    ASSERT_EQ(collection->sections().size(), 1u);
    EXPECT_EQ(collection->sections()[0].title(), std::nullopt);
    EXPECT_EQ(identifiers(collection->allItems()), (std::vector<std::string>{"a", "b"}));

    auto empty = INObjectCollection<INObject>::initWithItems({});
    ASSERT_EQ(empty->sections().size(), 1u);
    EXPECT_TRUE(empty->allItems().empty());
}

TEST(ObjectCollection, SectionsKeepTitlesAndOrderThroughABaseView) {
    struct Option : INObject {
        static std::shared_ptr<Option> with(const char* id) { return make<Option>(id, id, std::nullopt); }
    };
    // Plain function pointer to shorten the section lists below.
    auto option = &Option::with;
    auto typed = INObjectCollection<Option>::initWithSections(
        {INObjectSection<Option>("Meals", {option("b"), option("a")}), INObjectSection<Option>(std::nullopt, {option("c")})});
    auto base = INObjectCollection<INObject>::initWithCollection(*typed);
    ASSERT_EQ(base->sections().size(), 2u);
    EXPECT_EQ(base->sections()[0].title(), "Meals");
    EXPECT_EQ(base->sections()[1].title(), std::nullopt);
    EXPECT_EQ(identifiers(base->allItems()), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(base->allItems()[0].get(), typed->allItems()[0].get());
}

// Only success and confirmation store a resolved object, and confirming nullptr still yields
// confirmationRequired. Disambiguation keeps the given order, b then a.
TEST(ResolutionResult, EachKindCarriesItsObjects) {
    using Kind = INObjectResolutionResult::Kind;
    auto a = INObject::initWithIdentifier("a", "A");
    auto b = INObject::initWithIdentifier("b", "B");
    struct Case {
        const char* name;
        std::shared_ptr<INObjectResolutionResult> result;
        Kind kind;
        std::shared_ptr<INObject> resolved;
        std::vector<std::string> toDisambiguate;
    } cases[] = {
        {"success", INObjectResolutionResult::successWithResolvedObject(a), Kind::success, a, {}},
        {"disambiguation", INObjectResolutionResult::disambiguationWithObjectsToDisambiguate({b, a}), Kind::disambiguation,
         nullptr, {"b", "a"}},
        {"confirmation", INObjectResolutionResult::confirmationRequiredWithObjectToConfirm(b), Kind::confirmationRequired, b, {}},
        {"confirmation of nothing", INObjectResolutionResult::confirmationRequiredWithObjectToConfirm(nullptr),
         Kind::confirmationRequired, nullptr, {}},
        {"needs value", INObjectResolutionResult::needsValue(), Kind::needsValue, nullptr, {}},
        {"not required", INObjectResolutionResult::notRequired(), Kind::notRequired, nullptr, {}},
        {"unsupported", INObjectResolutionResult::unsupported(), Kind::unsupported, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result->kind(), c.kind);
        EXPECT_EQ(c.result->resolvedObject(), c.resolved);
        EXPECT_EQ(identifiers(c.result->objectsToDisambiguate()), c.toDisambiguate);
    }
}

}  // namespace

/*
 * Checks that VimoFoodPresentable records copy the fields shared by a stored VimoFood or
 * FavoriteFood, and take the review fields only from VimoFood. It also checks that they parse the
 * servings and default-serving JSON texts, and that a null source gives an empty record. Each
 * entity comes from the EntityTest fixture's insert and is filled through its setters. It is then
 * turned into a record by one of the init factories and read back through the record's getters.
 */
#include "EntityTestStore.h"

#include "store/FavoriteFood.h"
#include "store/VimoFood.h"
#include "store/VimoFoodPresentable.h"

#include "platform/foundation/SystemLog.h"

using platform::Number;

namespace vimo::test {
namespace {

// Every field that both kinds of food copy, each with its own value.
template <class Food>
void fill(Food& food) {
    // Each setter gets a value no other field uses, so a record that read one field from another's
    // source fails expectFilled; the numbers 1, 2, 3.5 and 4.5 come back as Number.
    food.setBarcode("barcode");
    food.setBrandName("brand");
    food.setCustomFood(1);
    food.setFoodDescription("description");
    food.setIdentifier(2);
    food.setLastDateUsed(3.5);
    food.setName("name");
    food.setType("type");
    food.setUrl("url");
    food.setRegion("region");
    food.setUuid("uuid");
    food.setImgURL("img");
    food.setUserFoodUUID("user");
    food.setMeatVolume(4.5);
    food.setIsDrink(true);
    food.setIsAI(false);
}

// Mirrors fill value for value; the boolean flags compare as Number(true) and Number(false), so
// the record keeps them as numbers.
void expectFilled(const VimoFoodPresentable& record) {
    EXPECT_EQ(record.barcode(), "barcode");
    EXPECT_EQ(record.brandName(), "brand");
    EXPECT_EQ(record.customFood(), Number(1));
    EXPECT_EQ(record.foodDescription(), "description");
    EXPECT_EQ(record.identifier(), Number(2));
    EXPECT_EQ(record.lastDateUsed(), Number(3.5));
    EXPECT_EQ(record.name(), "name");
    EXPECT_EQ(record.type(), "type");
    EXPECT_EQ(record.url(), "url");
    EXPECT_EQ(record.region(), "region");
    EXPECT_EQ(record.uuid(), "uuid");
    EXPECT_EQ(record.imgURL(), "img");
    EXPECT_EQ(record.userFoodUUID(), "user");
    EXPECT_EQ(record.meatVolume(), Number(4.5));
    EXPECT_EQ(record.isDrink(), Number(true));
    EXPECT_EQ(record.isAI(), Number(false));
}

// Both VimoFood factories, initWithVimoFood and initWithVimoFoodLocal, must give the same copy,
// including reviewID 10 and reviewState 11, which are set only on this kind of entity.
TEST_F(EntityTest, FoodRecordCopiesTheStoredFood) {
    auto food = insert<VimoFood>();
    fill(*food);
    food->setReviewID(10);
    food->setReviewState(11);
    for (const auto& record :
         {VimoFoodPresentable::initWithVimoFood(food), VimoFoodPresentable::initWithVimoFoodLocal(food)}) {
        expectFilled(*record);
        EXPECT_EQ(record->reviewID(), Number(10));
        EXPECT_EQ(record->reviewState(), Number(11));
    }
}

// FavoriteFood carries no review fields, so the record leaves reviewID and reviewState absent
// rather than zero.
TEST_F(EntityTest, FoodRecordCopiesTheFavoriteFoodWithoutReviewFields) {
    auto food = insert<FavoriteFood>();
    fill(*food);
    auto record = VimoFoodPresentable::initWithFavoriteFood(food);
    expectFilled(*record);
    EXPECT_EQ(record->reviewID(), std::nullopt);
    EXPECT_EQ(record->reviewState(), std::nullopt);
}

TEST_F(EntityTest, FoodRecordParsesItsServingTexts) {
    struct Case {
        const char* name;
        OptionalText servingsJSON, defaultJSON;
        std::optional<size_t> servingCount;  // none: servings absent
        bool hasDefault;
    } cases[] = {
        {"no texts", std::nullopt, std::nullopt, std::nullopt, false},
        {"a list and a default", R"([{"order_id": 2}, {"order_id": 1}])", R"({"calories": 5})", 2, true},
        {"unparsable texts", "[", "{", 0, false},
        {"empty list", "[]", std::nullopt, 0, false},
    };
    // No texts give neither a list nor a default. The unparsable '[' gives an empty list rather
    // than none, and '{' gives no default. sortedServings is empty in every case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Captures the log lines that the unparsable texts produce, for this iteration only.
        platform::ScopedLogCapture log;
        auto food = insert<FavoriteFood>();
        food->setServingsJSON(c.servingsJSON);
        food->setDefaultServingJSON(c.defaultJSON);
        auto stored = insert<VimoFood>();
        stored->setServingsJSON(c.servingsJSON);
        stored->setDefaultServingJSON(c.defaultJSON);
        // The same texts on a FavoriteFood and on a VimoFood must parse the same way.
        for (const auto& record :
             {VimoFoodPresentable::initWithFavoriteFood(food), VimoFoodPresentable::initWithVimoFood(stored)}) {
            ASSERT_EQ(record->servings().has_value(), c.servingCount.has_value());
            if (c.servingCount) {
                EXPECT_EQ(record->servings()->size(), *c.servingCount);
            }
            EXPECT_EQ(record->defaultServing() != nullptr, c.hasDefault);
            EXPECT_TRUE(record->sortedServings().empty());
        }
    }
    // The list keeps the text's order.
    auto food = insert<VimoFood>();
    // Order ids 2 then 1 come back at indexes 0 and 1, so servings() does not sort by order_id.
    food->setServingsJSON(R"([{"order_id": 2}, {"order_id": 1}])");
    auto servings = *VimoFoodPresentable::initWithVimoFood(food)->servings();
    EXPECT_EQ(servings[0]->orderID(), Number(2));
    EXPECT_EQ(servings[1]->orderID(), Number(1));
}

// A plain TEST without the fixture store: a null source still yields a non-null record, whose
// name, servings and default serving are all absent.
TEST(VimoFoodPresentable, AbsentSourceGivesAnEmptyRecord) {
    for (const auto& record : {VimoFoodPresentable::initWithVimoFood(nullptr),
                               VimoFoodPresentable::initWithFavoriteFood(nullptr)}) {
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->name(), std::nullopt);
        EXPECT_EQ(record->servings(), std::nullopt);
        EXPECT_EQ(record->defaultServing(), nullptr);
    }
}

}  // namespace
}  // namespace vimo::test

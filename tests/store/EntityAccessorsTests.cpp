/*
 * Checks the entity classes against the data model. For every scalar attribute, the setter must
 * write only its own attribute and the getter must read it back after a save and reload. Every
 * relationship must come back as its class from both ends. Accessor pairs an attribute name with
 * member pointers to a class's getter and setter, ACCESSOR fills it from one name, and
 * EntityAccessorsTest::check runs each pair on a fresh object in EntityTest's in-memory store.
 */
#include "EntityTestStore.h"

#include "store/FavoriteFood.h"
#include "store/FoodImageData.h"
#include "store/VimoDay.h"
#include "store/VimoExercise.h"
#include "store/VimoFasting.h"
#include "store/VimoFood.h"
#include "store/VimoMeal.h"
#include "store/VimoRecipe.h"
#include "store/VimoWeight.h"

#include <algorithm>

using platform::Value;

namespace vimo::test {
namespace {

// The getter and setter are held as pointers to members, so one loop can drive every attribute of
// a class; the getter is a non-const member that returns V by value.
template <class T, class V>
struct Accessor {
    const char* key;
    V (T::*get)();
    void (T::*set)(const V&);
};
// #name turns the getter's name into the key, so a check passes only when the getter is named
// exactly like its model attribute.
#define ACCESSOR(Class, name, Setter) {#name, &Class::name, &Class::Setter}

class EntityAccessorsTest : public EntityTest {
protected:
    // Each setter writes its own attribute and nothing else, and each getter
    // reads it back.
    template <class T, class V>
    void check(std::initializer_list<Accessor<T, V>> accessors, const V& value) {
        // Each accessor gets its own new object, so nothing set by an earlier pair can make a null
        // check fail.
        for (const auto& accessor : accessors) {
            SCOPED_TRACE(std::string(T::kEntityName) + "." + accessor.key);
            auto object = insert<T>();
            (object.get()->*accessor.set)(value);
            // Saving and faulting out the object makes the getter below read the stored value, not
            // the one still held in memory.
            saveAndReload(object);
            EXPECT_EQ((object.get()->*accessor.get)(), value);
            // Walking every attribute of the entity catches a setter that writes the wrong key,
            // because only the accessor's own attribute may be non-null.
            for (const auto& attribute : object->entity().attributes) {
                if (attribute.name == accessor.key)
                    EXPECT_FALSE(object->valueForKey(attribute.name).isNull());
                else
                    EXPECT_TRUE(object->valueForKey(attribute.name).isNull()) << attribute.name << " was written";
            }
        }
    }
    // These are non-null sample values, one per attribute type, shared by every check.
    const OptionalNumber one = platform::Number(1);
    const OptionalText text = "x";
    const OptionalDate date = platform::Date(86400);
};

// All the VimoDay number attributes take the same value. Text and date attributes need their own
// calls, because V must match the getter's return type.
TEST_F(EntityAccessorsTest, Day) {
    check<VimoDay, OptionalNumber>({ACCESSOR(VimoDay, activeCaloriesHK, setActiveCaloriesHK),
                                    ACCESSOR(VimoDay, caloriesGoal, setCaloriesGoal),
                                    ACCESSOR(VimoDay, currentCalories, setCurrentCalories),
                                    ACCESSOR(VimoDay, currentFat, setCurrentFat),
                                    ACCESSOR(VimoDay, currentNetCarbs, setCurrentNetCarbs),
                                    ACCESSOR(VimoDay, currentProteins, setCurrentProteins),
                                    ACCESSOR(VimoDay, currentVersion, setCurrentVersion),
                                    ACCESSOR(VimoDay, currentWater, setCurrentWater),
                                    ACCESSOR(VimoDay, fatGoal, setFatGoal),
                                    ACCESSOR(VimoDay, mealPlanID, setMealPlanID),
                                    ACCESSOR(VimoDay, netCarbsGoal, setNetCarbsGoal),
                                    ACCESSOR(VimoDay, proteinGoal, setProteinGoal),
                                    ACCESSOR(VimoDay, stepCountHK, setStepCountHK),
                                    ACCESSOR(VimoDay, visibleDayIndex, setVisibleDayIndex),
                                    ACCESSOR(VimoDay, waterGoal, setWaterGoal),
                                    ACCESSOR(VimoDay, breakdownCount, setBreakdownCount)},
                                   one);
    check<VimoDay, OptionalText>({ACCESSOR(VimoDay, mealPlanName, setMealPlanName)}, text);
    check<VimoDay, OptionalDate>({ACCESSOR(VimoDay, date, setDate)}, date);
}

TEST_F(EntityAccessorsTest, Meal) {
    check<VimoMeal, OptionalNumber>({ACCESSOR(VimoMeal, currentVersion, setCurrentVersion),
                                     ACCESSOR(VimoMeal, dailyBreakdown, setDailyBreakdown),
                                     ACCESSOR(VimoMeal, dayIndexInMealPlan, setDayIndexInMealPlan),
                                     ACCESSOR(VimoMeal, indexInDay, setIndexInDay),
                                     ACCESSOR(VimoMeal, isPlanned, setIsPlanned),
                                     ACCESSOR(VimoMeal, mealPlanID, setMealPlanID),
                                     ACCESSOR(VimoMeal, order, setOrder),
                                     ACCESSOR(VimoMeal, servingQuantity, setServingQuantity)},
                                    one);
    check<VimoMeal, OptionalText>({ACCESSOR(VimoMeal, chosenServingJSON, setChosenServingJSON),
                                   ACCESSOR(VimoMeal, mealPlanName, setMealPlanName),
                                   ACCESSOR(VimoMeal, uuid, setUuid)},
                                  text);
    check<VimoMeal, OptionalDate>({ACCESSOR(VimoMeal, timestamp, setTimestamp)}, date);
}

TEST_F(EntityAccessorsTest, Foods) {
    // The shared attributes, on both kinds of food.
    auto shared = [&]<class Food>() {
        check<Food, OptionalNumber>(
            {ACCESSOR(Food, customFood, setCustomFood), ACCESSOR(Food, identifier, setIdentifier),
             ACCESSOR(Food, isAI, setIsAI), ACCESSOR(Food, isDrink, setIsDrink),
             ACCESSOR(Food, isRemoved, setIsRemoved), ACCESSOR(Food, lastDateUsed, setLastDateUsed),
             ACCESSOR(Food, meatVolume, setMeatVolume)},
            one);
        check<Food, OptionalText>(
            {ACCESSOR(Food, barcode, setBarcode), ACCESSOR(Food, brandName, setBrandName),
             ACCESSOR(Food, defaultServingJSON, setDefaultServingJSON),
             ACCESSOR(Food, foodDescription, setFoodDescription), ACCESSOR(Food, imgURL, setImgURL),
             ACCESSOR(Food, name, setName), ACCESSOR(Food, region, setRegion),
             ACCESSOR(Food, servingsJSON, setServingsJSON), ACCESSOR(Food, type, setType),
             ACCESSOR(Food, url, setUrl), ACCESSOR(Food, userFoodUUID, setUserFoodUUID),
             ACCESSOR(Food, uuid, setUuid)},
            text);
    };
    shared.operator()<VimoFood>();
    shared.operator()<FavoriteFood>();
    // reviewID and reviewState are checked only on VimoFood.
    check<VimoFood, OptionalNumber>(
        {ACCESSOR(VimoFood, reviewID, setReviewID), ACCESSOR(VimoFood, reviewState, setReviewState)}, one);
}

TEST_F(EntityAccessorsTest, Fasting) {
    check<VimoFasting, OptionalNumber>({ACCESSOR(VimoFasting, endDateOffset, setEndDateOffset),
                                        ACCESSOR(VimoFasting, fastGoal, setFastGoal),
                                        ACCESSOR(VimoFasting, fastType, setFastType),
                                        ACCESSOR(VimoFasting, isFastEnded, setIsFastEnded),
                                        ACCESSOR(VimoFasting, isFastTrackingEnded, setIsFastTrackingEnded),
                                        ACCESSOR(VimoFasting, isRemoved, setIsRemoved),
                                        ACCESSOR(VimoFasting, startDateOffset, setStartDateOffset)},
                                       one);
    check<VimoFasting, OptionalText>({ACCESSOR(VimoFasting, uuid, setUuid)}, text);
    check<VimoFasting, OptionalDate>(
        {ACCESSOR(VimoFasting, endDate, setEndDate), ACCESSOR(VimoFasting, startDate, setStartDate)}, date);
}

TEST_F(EntityAccessorsTest, RecipeExerciseWeightAndImage) {
    check<VimoRecipe, OptionalNumber>({ACCESSOR(VimoRecipe, addedToDay, setAddedToDay),
                                       ACCESSOR(VimoRecipe, eatenServingQuantity, setEatenServingQuantity),
                                       ACCESSOR(VimoRecipe, fatsecretID, setFatsecretID),
                                       ACCESSOR(VimoRecipe, favorite, setFavorite),
                                       ACCESSOR(VimoRecipe, isUserRecipe, setIsUserRecipe),
                                       ACCESSOR(VimoRecipe, portionCount, setPortionCount)},
                                      one);
    check<VimoRecipe, OptionalText>(
        {ACCESSOR(VimoRecipe, name, setName), ACCESSOR(VimoRecipe, region, setRegion),
         ACCESSOR(VimoRecipe, servingName, setServingName), ACCESSOR(VimoRecipe, userRecipeUUID, setUserRecipeUUID),
         ACCESSOR(VimoRecipe, uuid, setUuid)},
        text);
    check<VimoExercise, OptionalNumber>(
        {ACCESSOR(VimoExercise, coeff, setCoeff), ACCESSOR(VimoExercise, customExercise, setCustomExercise),
         ACCESSOR(VimoExercise, fromFitbit, setFromFitbit), ACCESSOR(VimoExercise, fromHK, setFromHK),
         ACCESSOR(VimoExercise, met, setMet), ACCESSOR(VimoExercise, unitEnum, setUnitEnum)},
        one);
    check<VimoExercise, OptionalText>(
        {ACCESSOR(VimoExercise, name, setName), ACCESSOR(VimoExercise, uuid, setUuid)}, text);
    check<VimoExerciseSession, OptionalNumber>(
        {ACCESSOR(VimoExerciseSession, choosenSubUnitEnum, setChoosenSubUnitEnum),
         ACCESSOR(VimoExerciseSession, customKcalValue, setCustomKcalValue),
         ACCESSOR(VimoExerciseSession, time, setTime), ACCESSOR(VimoExerciseSession, unitValue, setUnitValue)},
        one);
    check<VimoWeight, OptionalNumber>({ACCESSOR(VimoWeight, kg, setKg)}, one);
    check<VimoWeight, OptionalText>({ACCESSOR(VimoWeight, uuid, setUuid)}, text);
    check<VimoWeight, OptionalDate>({ACCESSOR(VimoWeight, date, setDate)}, date);
    check<FoodImageData, OptionalText>({ACCESSOR(FoodImageData, foodUUID, setFoodUUID)}, text);
    check<FoodImageData, OptionalDate>({ACCESSOR(FoodImageData, updatedAt, setUpdatedAt)}, date);
    // Here V is std::optional<Data>, so the comparison after the reload checks that the three
    // bytes came back unchanged.
    check<FoodImageData, std::optional<platform::Data>>(
        {ACCESSOR(FoodImageData, imageData, setImageData)}, std::optional<platform::Data>(platform::Data{1, 2, 3}));
}

// Finds an object by pointer identity, so the relationship getters must hand back the very
// instances the context already holds.
template <class T>
bool holds(const std::vector<std::shared_ptr<T>>& objects, const std::shared_ptr<T>& object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

// This test uses EntityTest directly. MealPlan has no class here, so it is inserted plain and
// compared as a ManagedObjectPtr.
TEST_F(EntityTest, RelationshipsComeBackAsTheirClassesFromBothEnds) {
    auto day = insert<VimoDay>();
    auto meal = insert<VimoMeal>();
    auto food = insert<VimoFood>();
    auto favorite = insert<FavoriteFood>();
    auto recipe = insert<VimoRecipe>();
    auto eatenRecipe = insert<VimoRecipe>();
    auto exercise = insert<VimoExercise>();
    auto session = insert<VimoExerciseSession>();
    auto weight = insert<VimoWeight>();
    auto plan = insertPlain("MealPlan");
    // Only one end of each relationship is set, and the checks below expect the other end to be
    // filled in as well.
    day->addMealsObject(meal);
    day->addExercisesObject(exercise);
    day->setWeight(weight);
    day->setMealPlan(plan);
    meal->setFood(food);
    meal->setFavoriteFood(favorite);
    meal->setRecipe(recipe);
    meal->setAssociatedRecipe(eatenRecipe);
    meal->setMealPlan(plan);
    exercise->setSession(session);
    for (const auto& object : std::vector<platform::store::ManagedObjectPtr>{
             day, meal, food, favorite, recipe, eatenRecipe, exercise, session, weight, plan})
        saveAndReload(object);

    EXPECT_EQ(meal->vimoDay(), day);
    EXPECT_EQ(meal->food(), food);
    EXPECT_EQ(meal->favoriteFood(), favorite);
    EXPECT_EQ(meal->recipe(), recipe);
    EXPECT_EQ(meal->associatedRecipe(), eatenRecipe);
    EXPECT_EQ(meal->mealPlan(), plan);
    EXPECT_EQ(day->mealPlan(), plan);
    EXPECT_EQ(weight->vimoDay(), day);
    EXPECT_EQ(exercise->vimoDay(), day);
    EXPECT_EQ(session->exercise(), exercise);
    EXPECT_EQ(day->weight(), weight);
    EXPECT_EQ(exercise->session(), session);
    EXPECT_TRUE(holds(day->meals(), meal));
    EXPECT_TRUE(holds(day->exercises(), exercise));
    EXPECT_TRUE(holds(food->meals(), meal));
    EXPECT_TRUE(holds(favorite->meals(), meal));
    // setRecipe and setAssociatedRecipe fill different inverses, ingredients and eatenMeals. The
    // recipe set through setRecipe must therefore have no eaten meals.
    EXPECT_TRUE(holds(recipe->ingredients(), meal));
    EXPECT_TRUE(holds(eatenRecipe->eatenMeals(), meal));
    EXPECT_TRUE(recipe->eatenMeals().empty());

    // Removing the meal from the to-many end clears the to-one end on the meal, with no save in
    // between.
    day->removeMealsObject(meal);
    EXPECT_EQ(meal->vimoDay(), nullptr);
}

}  // namespace
}  // namespace vimo::test

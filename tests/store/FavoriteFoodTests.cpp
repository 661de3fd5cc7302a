/*
 * Checks how a FavoriteFood derives a serving text from its food description and sorts the
 * servings parsed from its servings JSON, and that a VimoFood given the same data offers neither.
 * Each case inserts a fresh entity into the EntityTest store, sets its text fields and reads the
 * derived values back.
 */
#include "EntityTestStore.h"

#include "store/FavoriteFood.h"
#include "store/VimoFood.h"

#include "platform/foundation/SystemLog.h"

namespace vimo::test {
namespace {

// Each case expects the text after the first three characters up to the first hyphen or the end,
// trimmed of white space but not of line breaks. For example, "Per 1 cup (240 ml) - ..." drops
// "Per", stops before the hyphen and trims to "1 cup (240 ml)".
TEST_F(EntityTest, FavoriteFoodDescriptionServing) {
    struct Case {
        vimo::OptionalText description;
        std::string expected;
    } cases[] = {
        {"Per 100g - Calories: 250kcal | Fat: 20.00g", "100g"},
        {"Per 1 cup (240 ml) - Calories: 90kcal", "1 cup (240 ml)"},
        {"Per serving", "serving"},
        {"Per\t\u00A0100 g\u2009- x", "100 g"},  // tab, no-break and thin spaces trimmed
        {"Für 100g - x", "100g"},                // characters, not bytes
        {"Per\n100g - x", "\n100g"},             // white space, not line breaks
        {"Per - x", ""},
        {"abc", ""},
        // Shorter than the three characters to drop, or none at all: the empty text.
        {"ab-100g", ""},
        {"-100g", ""},
        {"", ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description.value_or("<none>"));
        auto food = insert<FavoriteFood>();
        food->setFoodDescription(c.description);
        EXPECT_EQ(food->descriptionServing(), c.expected);
    }
}

// Renders each serving as order:description, with "-" for an absent part, so one comparison shows
// both sort keys.
std::vector<std::string> labels(const VimoServingList& servings) {
    std::vector<std::string> out;
    for (const auto& serving : servings)
        out.push_back((serving->orderID() ? serving->orderID()->stringValue() : "-") + ":" +
                      serving->measurementDescription().value_or("-"));
    return out;
}

TEST_F(EntityTest, FavoriteFoodSortsServingsByOrderThenDescription) {
    auto food = insert<FavoriteFood>();
    food->setServingsJSON(R"([{"order_id": 2, "measurement_description": "b"},
                              {"order_id": 1, "measurement_description": "z"},
                              {"order_id": 1},
                              {"measurement_description": "a"},
                              {"order_id": 1, "measurement_description": "a"},
                              {"order_id": 10, "measurement_description": "a"}])");
    // An absent order sorts first, and orders compare as numbers, so 10 comes after 2. Equal
    // orders sort by description, with the absent one first.
    EXPECT_EQ(labels(food->sortedServings()),
              (std::vector<std::string>{"-:a", "1:-", "1:a", "1:z", "2:b", "10:a"}));
}

TEST_F(EntityTest, FavoriteFoodKeepsItsSortedServingsUntilTheyComeOutEmpty) {
    platform::ScopedLogCapture log;
    auto food = insert<FavoriteFood>();
    food->setServingsJSON("not json");
    EXPECT_TRUE(food->sortedServings().empty());
    food->setServingsJSON(R"([{"order_id": 1}])");
    EXPECT_EQ(labels(food->sortedServings()), std::vector<std::string>{"1:-"});
    // The earlier non-empty result is kept and this JSON is not read. Only the empty result from
    // the unparsable text was computed again.
    food->setServingsJSON(R"([{"order_id": 5}, {"order_id": 6}])");
    EXPECT_EQ(labels(food->sortedServings()), std::vector<std::string>{"1:-"});
}

TEST_F(EntityTest, StoredFoodOffersNoServingsOrDescriptions) {
    // VimoFood takes the same setters, but the test expects no servings, no calories and an empty
    // serving text from it.
    auto food = insert<VimoFood>();
    food->setServingsJSON(R"([{"order_id": 1}])");
    food->setFoodDescription("Per 100g - Calories: 250kcal");
    EXPECT_TRUE(food->sortedServings().empty());
    EXPECT_EQ(food->descriptionCalories(), std::nullopt);
    EXPECT_EQ(food->descriptionServing(), "");
}

}  // namespace
}  // namespace vimo::test

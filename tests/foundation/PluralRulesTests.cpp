#include "platform/foundation/PluralRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(PluralRules, CategoriesFollowEachLanguage) {
    struct Case {
        const char* language;
        double number;
        const char* expected;
    } cases[] = {
        {"en", 1, "one"},    {"en", 2, "other"},  {"en", 5, "other"},   {"en", 21, "other"},
        {"en", 0, "other"},  {"en", 1.5, "other"},
        {"ru", 1, "one"},    {"ru", 2, "few"},    {"ru", 5, "many"},    {"ru", 21, "one"},
        {"ru", 22, "few"},   {"ru", 25, "many"},  {"ru", 0, "many"},    {"ru", 11, "many"},
        {"ru", 111, "many"}, {"ru", 101, "one"},  {"ru", 1.5, "other"},
        {"pl", 1, "one"},    {"pl", 2, "few"},    {"pl", 5, "many"},    {"pl", 21, "many"},
        {"pl", 22, "few"},   {"pl", 25, "many"},  {"pl", 0, "many"},    {"pl", 12, "many"},
        {"pl", 1.5, "other"},
        {"ar", 0, "zero"},   {"ar", 2, "two"},    {"ar", 3, "few"},     {"ar", 11, "many"},
        {"ar", 100, "other"},
        // Identifiers in other spellings name the same language.
        {"pt-BR", 0, "one"}, {"de_AT.UTF-8", 1, "one"}, {"ru-RU", 3, "few"},
        // Without rules of its own a language gets the root rules.
        {"", 1, "other"},    {"xx", 1, "other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.number));
        EXPECT_EQ(platform::pluralCategory(c.language, c.number), c.expected);
    }
    // A name longer than ICU's locale names is malformed: root rules, and no overrun inside ICU.
    for (const std::string& malformed : {std::string(300, 'a'), "ru---\nsert" + std::string(200, 'o')}) {
        SCOPED_TRACE(malformed.size());
        EXPECT_EQ(platform::pluralCategory(malformed, 1.0), "other");
    }
}

TEST(PluralRules, WholeNumbersAndOddValues) {
    EXPECT_EQ(platform::pluralCategory("ru", int64_t{21}), "one");
    EXPECT_EQ(platform::pluralCategory("pl", int64_t{22}), "few");
    EXPECT_EQ(platform::pluralCategory("ru", int64_t{-5}), "many");
    // Values no count ever has still get a category, never a failure.
    EXPECT_EQ(platform::pluralCategory("ru", std::nan("")), "other");
    EXPECT_FALSE(platform::pluralCategory("ru", INFINITY).empty());
}

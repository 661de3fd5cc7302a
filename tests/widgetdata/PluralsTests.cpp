#include "widgetdata/Plurals.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using vimo::kPluralFew;
using vimo::kPluralMany;
using vimo::kPluralOne;

TEST(PluralCategory, SimpleRule) {
    struct Case {
        double x;
        int64_t expected;
    };
    const Case cases[] = {
        {1, kPluralOne},  {0.5, kPluralOne}, {1e-9, kPluralOne}, {0, kPluralMany},   {1.5, kPluralMany},
        {2, kPluralMany}, {-1, kPluralMany}, {-0.5, kPluralMany}, {NAN, kPluralMany}, {INFINITY, kPluralMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(vimo::pluralCategory(true, c.x), c.expected);
    }
}

TEST(PluralCategory, SlavicRule) {
    struct Case {
        double x;
        int64_t expected;
    };
    const Case cases[] = {
        {1, kPluralOne},     {21, kPluralOne},     {101, kPluralOne},    {1001, kPluralOne},
        {2, kPluralFew},     {3, kPluralFew},      {4, kPluralFew},      {22, kPluralFew},   {104, kPluralFew},
        {5, kPluralMany},    {11, kPluralMany},    {12, kPluralMany},    {14, kPluralMany},  {19, kPluralMany},
        {111, kPluralMany},  {0, kPluralMany},     {20, kPluralMany},    {2.5, kPluralFew},  {0.5, kPluralFew},
        // Remainders keep the sign, so no negative whole number is one or few.
        {-1, kPluralMany},   {-2, kPluralMany},    {-21, kPluralMany},   {-2.5, kPluralFew},
        {NAN, kPluralFew},   {INFINITY, kPluralFew}, {-INFINITY, kPluralFew}, {1e300, kPluralMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(vimo::pluralCategory(false, c.x), c.expected);
    }
}

// "count.echo" is "n=%d", so the text shows the number the format was filled with.
TEST(PluralCountString, FillsTheFormatWithTheCountOrTheFormsStandIn) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle({}, {vimo::test::testResources() / "LocalizationBundle"});
    platform::ScopedPreferredLanguages languages({"en"});
    struct Case {
        const char* language;
        double x;
        const char* expected;
    };
    const Case cases[] = {
        {"en", 3, "n=3"},   {"en", 0, "n=0"},   {"ru", 3, "n=3"},   {"en", -4, "n=-4"},
        {"ru", 2.5, "n=2"}, {"en", 2.5, "n=5"}, {"en", 0.5, "n=1"}, {"ru", 0.5, "n=2"},
        // No Polish table: English texts, the Slavic rule.
        {"de", 1.5, "n=5"}, {"pl", 1.5, "n=2"}, {"pl", 0.5, "n=2"}, {"pl", 22, "n=22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.x));
        groups.writeUserDefaults({{"user_language_code", c.language}});
        EXPECT_EQ(vimo::pluralCountString("count.echo", c.x), c.expected);
    }
    // The stand-in of a whole count's form, which follows the user's language
    // also where the bundle has no table for it.
    const Case forms[] = {
        {"pl", 22, "n=2"}, {"pl", 25, "n=5"}, {"pl", 21, "n=1"}, {"pl", 12, "n=5"},
        {"ru", 22, "n=2"}, {"en", 22, "n=5"}, {"fr", 22, "n=5"}, {"fr", 1, "n=1"},
    };
    for (const Case& c : forms) {
        SCOPED_TRACE(std::string("form ") + c.language + " " + std::to_string(c.x));
        groups.writeUserDefaults({{"user_language_code", c.language}});
        EXPECT_EQ(vimo::pluralFractionCountString("count.echo", c.x), c.expected);
    }
}

// The shipped serving names: the stand-ins pick the word, the count is not part of it.
TEST(PluralCountString, PicksTheShippedPluralForms) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle;
    platform::ScopedPreferredLanguages languages({"en"});
    struct Case {
        const char* language;
        double x;
        const char* expected;
    };
    const Case cases[] = {
        {"en", 1, "slice"},    {"en", 3, "slices"},    {"en", 1.5, "slices"},  {"en", 0.5, "slice"},
        {"ru", 1, "ломтик"},   {"ru", 21, "ломтик"},   {"ru", 3, "ломтика"},   {"ru", 5, "ломтиков"},
        {"ru", 11, "ломтиков"}, {"ru", 2.5, "ломтика"}, {"de", 2, "Scheiben"}, {"de", 1, "Scheibe"},
        // Polish is not shipped: English words in the forms of the Slavic rule.
        {"pl", 1, "slice"},     {"pl", 0.5, "slices"},  {"pl", 3, "slices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.x));
        groups.writeUserDefaults({{"user_language_code", c.language}});
        EXPECT_EQ(vimo::pluralCountString("slice", c.x), c.expected);
    }
}

}  // namespace

/*
 * Tests Number conversions between kinds, numeric equality across kinds, and Value's typed views,
 * which answer only for their own type.
 */
#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Number;
using platform::Value;

TEST(Number, ConvertsBetweenKinds) {
    // Truncates toward zero. NaN gives 0, and values out of range saturate at INT64_MAX or
    // INT64_MIN.
    EXPECT_EQ(Number(2.9).integerValue(), 2);
    EXPECT_EQ(Number(-2.9).integerValue(), -2);
    EXPECT_EQ(Number(std::nan("")).integerValue(), 0);
    EXPECT_EQ(Number(1e300).integerValue(), INT64_MAX);
    EXPECT_EQ(Number(-std::numeric_limits<double>::infinity()).integerValue(), INT64_MIN);
    EXPECT_TRUE(Number(0.5).boolValue());
    EXPECT_FALSE(Number(0).boolValue());
    EXPECT_EQ(Number(true).integerValue(), 1);
    EXPECT_EQ(Number(3).stringValue(), "3");
    EXPECT_EQ(Number(2.5).stringValue(), "2.5");
    EXPECT_EQ(Number(0.1).stringValue(), "0.1");
    // Whole doubles print without a fraction.
    EXPECT_EQ(Number(4.0).stringValue(), "4");
    EXPECT_FLOAT_EQ(Number(7).floatValue(), 7.0f);
}

TEST(Number, EqualityIsNumeric) {
    EXPECT_EQ(Number(1), Number(1.0));
    EXPECT_EQ(Number(true), Number(1));
    EXPECT_NE(Number(1), Number(1.5));
    // 2^62 + 1 would round to 2^62 as a double, so inequality shows integers are compared exactly.
    EXPECT_EQ(Number(int64_t{1} << 62), Number(int64_t{1} << 62));
    EXPECT_NE(Number((int64_t{1} << 62) + 1), Number(int64_t{1} << 62));
}

// find gives null for a missing key and for a non-dictionary, and a typed accessor gives null for
// any other type.
TEST(Value, TypedViewsAnswerOnlyForTheirType) {
    Value dict = platform::Dictionary{{"a", 1}, {"b", "text"}, {"c", platform::Array{1.5, true}}};
    ASSERT_TRUE(dict.isDictionary());
    EXPECT_EQ(dict.find("a")->number()->integerValue(), 1);
    EXPECT_EQ(*dict.find("b")->string(), "text");
    EXPECT_FALSE(dict.find("b")->number());
    EXPECT_EQ(dict.find("missing"), nullptr);
    EXPECT_TRUE(dict.find("c")->array()->at(1).isBoolean());
    EXPECT_EQ(Value("x").find("a"), nullptr);
    EXPECT_TRUE(Value().isNull());
}

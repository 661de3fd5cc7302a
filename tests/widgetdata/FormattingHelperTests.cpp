#include "widgetdata/FormattingHelper.h"

#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

#include <cmath>

using vimo::FormattingHelper;

namespace {

TEST(MetricQuantityString, OneFractionDigitUpToThirtyNoneAbove) {
    platform::ScopedLocale locale("en_US");
    struct Case {
        double x;
        const char* expected;
    };
    const Case cases[] = {
        {30, "30"},     {12.34, "12.3"}, {30.4, "30"}, {30.6, "31"},   {29.96, "30"}, {0.5, "0.5"},
        {0, "0"},       {2.0, "2"},      {1234.6, "1235"}, {-12.34, "-12.3"}, {250.4, "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(FormattingHelper::metricQuantityString(c.x), c.expected);
    }
    EXPECT_FALSE(FormattingHelper::metricQuantityString(std::nan("")).empty());
}

TEST(MetricQuantityString, UsesTheDeviceLocalesDecimalSeparator) {
    platform::ScopedLocale locale("de_DE");
    EXPECT_EQ(FormattingHelper::metricQuantityString(12.34), "12,3");
    EXPECT_EQ(FormattingHelper::metricQuantityString(1234.6), "1235");
}

}  // namespace

/*
 * Tests metricQuantityString: one fraction digit for values up to 30, none above, with the device
 * locale's decimal separator. It also tests the two cached formatters behind it: their settings,
 * and that each is made once and keeps its locale.
 */
#include "widgetdata/FormattingHelper.h"

#include "platform/foundation/Locale.h"
#include "platform/foundation/NumberFormatter.h"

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
    // 29.96 rounds to 30.0 and prints "30" because the minimum is zero fraction digits. 30.4 and
    // 30.6 are above 30, so they round to whole numbers, "30" and "31".
    const Case cases[] = {
        {30, "30"},     {12.34, "12.3"}, {30.4, "30"}, {30.6, "31"},   {29.96, "30"}, {0.5, "0.5"},
        {0, "0"},       {2.0, "2"},      {1234.6, "1235"}, {-12.34, "-12.3"}, {250.4, "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(FormattingHelper::metricQuantityString(c.x), c.expected);
    }
    // Only a non-empty result is required for NaN, not any particular text.
    EXPECT_FALSE(FormattingHelper::metricQuantityString(std::nan("")).empty());
}

TEST(MetricQuantityString, UsesTheDeviceLocalesDecimalSeparator) {
    platform::ScopedLocale locale("de_DE");
    // The German locale gives a comma as the decimal point, and 1234.6 is shown with no grouping.
    EXPECT_EQ(FormattingHelper::metricQuantityString(12.34), "12,3");
    EXPECT_EQ(FormattingHelper::metricQuantityString(1234.6), "1235");
}

// Each formatter keeps the device locale of its first use for the process.
TEST(MetricQuantityString, FormattersAreMadeOnceWithTheirDigitLimits) {
    platform::ScopedLocale first("de_DE");
    const platform::NumberFormatter& small = FormattingHelper::smallQuantityFormatter();
    const platform::NumberFormatter& large = FormattingHelper::largeQuantityFormatter();
    struct Case {
        const char* name;
        const platform::NumberFormatter& formatter;
        int maximumFractionDigits;
        double x;
        const char* expected;
    };
    const Case cases[] = {
        {"small", small, 1, 0.46, "0,5"},
        {"large", large, 0, 1234.6, "1235"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both formatters use the plain style with no minimum fraction digits and at least one
        // integer digit. Only the maximum number of fraction digits differs.
        EXPECT_EQ(c.formatter.numberStyle(), platform::NumberFormatter::Style::none);
        EXPECT_EQ(c.formatter.minimumFractionDigits(), 0);
        EXPECT_EQ(c.formatter.maximumFractionDigits(), c.maximumFractionDigits);
        EXPECT_EQ(c.formatter.minimumIntegerDigits(), 1);
        // 0.46 with one fraction digit in de_DE rounds to "0,5".
        EXPECT_EQ(c.formatter.string(c.x), c.expected);
    }

    platform::ScopedLocale later("en_US");
    // After the locale changes, the same objects come back, and formatting still uses the German
    // comma.
    EXPECT_EQ(&FormattingHelper::smallQuantityFormatter(), &small);
    EXPECT_EQ(&FormattingHelper::largeQuantityFormatter(), &large);
    EXPECT_EQ(FormattingHelper::metricQuantityString(12.34), "12,3");
}

}  // namespace

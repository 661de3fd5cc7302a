/*
 * Tests FractionFormatter::format. Whole numbers are written plainly. A fractional part inside a
 * window of the rounding table becomes a fraction glyph after the integer part. Anything else
 * becomes a decimal with a "." point, up to two fraction digits and grouping. The tests also pin
 * the table's exact bounds, behaviour on non-finite input, grouping under several locales, and
 * that the decimal formatter is made once.
 */
#include "widgetdata/FractionFormatter.h"

#include "platform/foundation/Locale.h"
#include "platform/foundation/NumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vimo::FractionFormatter;

namespace {

TEST(FractionFormatter, WritesWholeNumbersGlyphsAndDecimals) {
    platform::ScopedLocale locale("en_US");
    struct Case {
        double x;
        const char* expected;
    };
    // 2.33 falls in the ⅓ window [0.325, 0.334] and 0.666 in ⅔'s [0.655, 0.674]. 0.135 is just
    // above ⅛'s window, so it prints as "0.14". Negative values in these cases are written as
    // decimals, and 0.001 rounds to "0".
    const Case cases[] = {
        {2, "2"},           {-2, "-2"},          {0, "0"},         {0.5, "½"},         {1.25, "1 ¼"},
        {2.33, "2 ⅓"},      {0.13, "⅛"},         {3.875, "3 ⅞"},   {0.666, "⅔"},       {10.75, "10 ¾"},
        {0.135, "0.14"},    {0.7, "0.7"},        {1.1, "1.1"},     {-1.5, "-1.5"},     {-0.25, "-0.25"},
        {1234.5678, "1,234.57"}, {0.001, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(FractionFormatter::format(c.x), c.expected);
    }
}

// For each table entry, both bounds must map to its glyph, and the midpoint plus 1 must give "1 "
// followed by the glyph. The nearest double outside each bound must give digits only.
TEST(FractionFormatter, WindowsHoldTheirBoundsAndNothingJustOutside) {
    platform::ScopedLocale locale("en_US");
    struct Window {
        double lower;
        double upper;
        const char* glyph;
    };
    // The long upper bounds as exact doubles: the largest below 0.1345, 0.3845, 0.6345 and 0.8845.
    const Window windows[] = {
        {0.1245, 0x1.1374bc6a7ef9dp-3, "⅛"}, {0.245, 0.254, "¼"},  {0.325, 0.334, "⅓"},
        {0.3745, 0x1.89ba5e353f7cep-2, "⅜"}, {0.395, 0.404, "⅖"},  {0.495, 0.504, "½"},
        {0.595, 0.604, "⅗"},                 {0.6245, 0x1.44dd2f1a9fbe6p-1, "⅝"},
        {0.655, 0.674, "⅔"},                 {0.745, 0.754, "¾"},  {0.795, 0.804, "⅘"},
        {0.8745, 0x1.c4dd2f1a9fbe6p-1, "⅞"},
    };
    // The table must list its entries in the same order as the windows above, since they are
    // compared index by index.
    const auto& table = FractionFormatter::fractionRoundings();
    ASSERT_EQ(table.size(), std::size(windows));
    for (size_t i = 0; i < table.size(); ++i) {
        const Window& w = windows[i];
        SCOPED_TRACE(w.glyph);
        EXPECT_EQ(table[i].range.lowerBound, w.lower);
        EXPECT_EQ(table[i].range.upperBound, w.upper);
        EXPECT_EQ(table[i].replacement, w.glyph);

        EXPECT_EQ(FractionFormatter::format(w.lower), w.glyph);
        EXPECT_EQ(FractionFormatter::format(w.upper), w.glyph);
        EXPECT_EQ(FractionFormatter::format(1 + (w.lower + w.upper) / 2), std::string("1 ") + w.glyph);
        // nextafter steps one double below the lower bound, toward 0, and one above the upper
        // bound, toward 1.
        for (double outside : {std::nextafter(w.lower, 0.0), std::nextafter(w.upper, 1.0)}) {
            SCOPED_TRACE(outside);
            std::string text = FractionFormatter::format(outside);
            // A result of only digits and "." means no glyph was used.
            EXPECT_EQ(text.find_first_not_of("0123456789."), std::string::npos) << text;
        }
    }
}

TEST(FractionFormatter, DoesNotStopOnNonFiniteOrHugeInput) {
    platform::ScopedLocale locale("en_US");
    // NaN, both infinities and ±1e300 only have to produce some text.
    for (double x : {std::nan(""), double(INFINITY), -double(INFINITY), 1e300, -1e300}) {
        SCOPED_TRACE(x);
        EXPECT_FALSE(FractionFormatter::format(x).empty());
    }
}

// A locale that groups with "." would make 1234.57 read "1.234.57".
TEST(FractionFormatter, DoesNotGroupWithTheDecimalPoint) {
    platform::ScopedLocale locale("de_DE");
    // The expected text carries no grouping at all, while the point stays ".".
    EXPECT_EQ(FractionFormatter::format(1234.5678), "1234.57");
    EXPECT_EQ(FractionFormatter::format(0.7), "0.7");
}

TEST(FractionFormatter, GroupsWithTheDeviceLocalesSeparator) {
    platform::ScopedLocale locale("ru_RU");
    // The separator is read from the locale rather than spelled out, so the test holds whichever
    // character ru_RU groups with.
    EXPECT_EQ(FractionFormatter::format(1234.5678), "1" + platform::Locale("ru_RU").groupingSeparator() + "234.57");
}

TEST(FractionFormatter, DecimalFormatterIsMadeOnceWithAPointAndTwoDigits) {
    platform::ScopedLocale first("en_US");
    const platform::NumberFormatter& formatter = FractionFormatter::decimalFormatter();
    EXPECT_EQ(formatter.numberStyle(), platform::NumberFormatter::Style::decimal);
    // The decimal point is fixed at "." whatever the locale, while grouping stays on.
    EXPECT_EQ(formatter.decimalSeparator(), ".");
    EXPECT_TRUE(formatter.usesGroupingSeparator());
    EXPECT_EQ(formatter.minimumFractionDigits(), 0);
    EXPECT_EQ(formatter.maximumFractionDigits(), 2);
    EXPECT_EQ(formatter.minimumIntegerDigits(), 1);

    // The device locale of the first use stays for the process.
    platform::ScopedLocale later("ru_RU");
    // A later locale gets back the same object, which still groups with ",".
    EXPECT_EQ(&FractionFormatter::decimalFormatter(), &formatter);
    EXPECT_EQ(FractionFormatter::format(1234.5678), "1,234.57");
}

}  // namespace

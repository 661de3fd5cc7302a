/*
 * Tests NumberFormatter with the settings the widgets and the store layer use. Each case describes
 * a formatter as a Config, whose unset optionals leave the style's defaults alone, and make builds
 * it. The tests check formatted strings, how the settings affect one another, the device locale
 * default, Number objects and special values, and parsing text back to a Number. In every case
 * that has an exact half, the half rounds to the even neighbour.
 */
#include "platform/foundation/NumberFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Locale;
using platform::Number;
using platform::NumberFormatter;
using Style = NumberFormatter::Style;

namespace {

// The defaults mean en_US in Style::none; only the fields a case sets are applied.
struct Config {
    const char* locale = "en_US";
    Style style = Style::none;
    std::optional<int> minFraction{}, maxFraction{}, minInteger{};
    std::optional<bool> grouping{};
    std::optional<std::string> decimalSeparator{}, groupingSeparator{};
};

NumberFormatter make(const Config& config) {
    NumberFormatter formatter;
    formatter.setLocale(Locale(config.locale));
    // The style is set before the limits because setNumberStyle restores that style's defaults and
    // would undo any limit set earlier.
    formatter.setNumberStyle(config.style);
    if (config.minFraction) formatter.setMinimumFractionDigits(*config.minFraction);
    if (config.maxFraction) formatter.setMaximumFractionDigits(*config.maxFraction);
    if (config.minInteger) formatter.setMinimumIntegerDigits(*config.minInteger);
    if (config.grouping) formatter.setUsesGroupingSeparator(*config.grouping);
    // Separators are set after the locale, because setLocale replaces both separators.
    if (config.decimalSeparator) formatter.setDecimalSeparator(*config.decimalSeparator);
    if (config.groupingSeparator) formatter.setGroupingSeparator(*config.groupingSeparator);
    return formatter;
}

// The configurations that the widgets and the store layer use.
const Config kPlain{};
// kSmallQuantity keeps at most one decimal and a leading zero; kLargeQuantity rounds to whole
// numbers.
const Config kSmallQuantity{.maxFraction = 1, .minInteger = 1};
const Config kLargeQuantity{.maxFraction = 0, .minInteger = 1};
// kFraction forces "." as the decimal mark but keeps the locale's grouping.
const Config kFraction{.style = Style::decimal, .maxFraction = 2, .minInteger = 1, .grouping = true,
                       .decimalSeparator = "."};
// German locale, but with a "." decimal point and no grouping, so 1500 stays "1500".
const Config kWaterGerman{.locale = "de_DE", .style = Style::decimal, .maxFraction = 1, .grouping = false,
                          .decimalSeparator = "."};
const Config kRoundingTwoDigits{.maxFraction = 1, .minInteger = 2, .decimalSeparator = "."};

}  // namespace

TEST(NumberFormatter, FormatsWithTheConfiguredLimits) {
    struct Case {
        const char* name;
        Config config;
        double value;
        const char* expected;
    } cases[] = {
        // Exact halves go to the even neighbour.
        {"plain", kPlain, 2.5, "2"},
        {"plain", kPlain, 3.5, "4"},
        {"plain", kPlain, -2.5, "-2"},
        {"plain, never grouped", kPlain, 1234567.8, "1234568"},
        {"plain", kPlain, 0.4, "0"},
        // Without a minimum integer digit the leading zero goes, as on the phone.
        {"plain with a fraction digit", {.maxFraction = 1}, 0.5, ".5"},
        {"small quantity", kSmallQuantity, 30, "30"},
        {"small quantity", kSmallQuantity, 12.34, "12.3"},
        {"small quantity", kSmallQuantity, 0.25, "0.2"},
        {"small quantity", kSmallQuantity, 0.75, "0.8"},
        {"small quantity", kSmallQuantity, 0.5, "0.5"},
        {"large quantity", kLargeQuantity, 30.4, "30"},
        {"large quantity", kLargeQuantity, 30.5, "30"},
        {"large quantity", kLargeQuantity, 31.5, "32"},
        {"decimal", {.style = Style::decimal}, 1234.5678, "1,234.568"},
        {"decimal", {.style = Style::decimal}, 0.5, "0.5"},
        {"decimal, German", {.locale = "de_DE", .style = Style::decimal}, 1234.5678, "1.234,568"},
        {"decimal, two minimum fraction digits", {.style = Style::decimal, .minFraction = 2}, 1.5, "1.50"},
        {"fraction", kFraction, 1234.5678, "1,234.57"},
        {"fraction", kFraction, 0.135, "0.14"},
        {"fraction", kFraction, 0.7, "0.7"},
        {"fraction", kFraction, -1.5, "-1.5"},
        // The decimal point is forced while the grouping stays German.
        {"fraction, German", {.locale = "de_DE", .style = Style::decimal, .maxFraction = 2, .decimalSeparator = "."},
         1234.5678, "1.234.57"},
        {"water, German", kWaterGerman, 1500, "1500"},
        {"water, German", kWaterGerman, 2.0, "2"},
        {"water, German", kWaterGerman, 2.25, "2.2"},
        {"water, German", kWaterGerman, 2.35, "2.4"},
        {"rounding, two integer digits", kRoundingTwoDigits, 5, "05"},
        {"rounding, two integer digits", kRoundingTwoDigits, 5.25, "05.2"},
        {"grouping separator", {.style = Style::decimal, .groupingSeparator = " "}, 1234567, "1 234 567"},
        {"grouping switched on in plain style", {.grouping = true}, 1234567, "1,234,567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ": " << c.value);
        // Worked cases: kSmallQuantity turns 0.25 and 0.75, both exact in binary, into 0.2 and
        // 0.8, the even tenths, and kLargeQuantity sends 30.5 to 30 and 31.5 to 32. With a forced
        // "." and German grouping, 1234.5678 prints "1.234.57", two dots with different jobs. make
        // builds a fresh formatter for each row, so no setting carries over to the next row.
        EXPECT_EQ(make(c.config).string(c.value), c.expected);
    }
}

TEST(NumberFormatter, SettingsInteract) {
    NumberFormatter formatter = make({.style = Style::decimal});
    // Decimal style starts with at most three fraction digits, one integer digit, and grouping.
    EXPECT_EQ(formatter.maximumFractionDigits(), 3);
    EXPECT_EQ(formatter.minimumIntegerDigits(), 1);
    EXPECT_TRUE(formatter.usesGroupingSeparator());

    formatter.setMinimumFractionDigits(4);
    // Raising the minimum past the maximum lifts the maximum to 4; lowering the maximum below the
    // minimum then pulls the minimum down to 1, so the pair stays ordered.
    EXPECT_EQ(formatter.maximumFractionDigits(), 4);
    formatter.setMaximumFractionDigits(1);
    EXPECT_EQ(formatter.minimumFractionDigits(), 1);
    // 1.25 is an exact half, so one fraction digit gives the even "1.2".
    EXPECT_EQ(formatter.string(1.25), "1.2");

    // A style brings its own defaults back.
    formatter.setNumberStyle(Style::none);
    // Back in Style::none the one-digit limit is gone: 1234.5 rounds to the even 1234, with no
    // grouping. Decimal style then brings back three digits and grouping.
    EXPECT_EQ(formatter.string(1234.5), "1234");
    formatter.setNumberStyle(Style::decimal);
    EXPECT_EQ(formatter.string(1234.5), "1,234.5");

    // Each setting stays for the calls after it.
    formatter.setMinimumIntegerDigits(3);
    EXPECT_EQ(formatter.string(7.0), "007");
    formatter.setMaximumFractionDigits(0);
    // 7.5 with no fraction digits rounds to the even 8, still padded to three integer digits.
    EXPECT_EQ(formatter.string(7.5), "008");

    EXPECT_EQ(formatter.decimalSeparator(), ".");
    formatter.setLocale(Locale("de_DE"));
    EXPECT_EQ(formatter.decimalSeparator(), ",");
    EXPECT_EQ(formatter.groupingSeparator(), ".");
    formatter.setDecimalSeparator("'");
    EXPECT_EQ(formatter.decimalSeparator(), "'");

    // A copy formats with its own settings once they differ.
    EXPECT_EQ(formatter.string(7.25), "007");
    // The copy starts with the same settings; changing its limit leaves the original at "007".
    NumberFormatter copy = formatter;
    EXPECT_EQ(copy.string(7.25), "007");
    copy.setMaximumFractionDigits(2);
    EXPECT_EQ(copy.string(7.25), "007'25");
    EXPECT_EQ(formatter.string(7.25), "007");
}

TEST(NumberFormatter, UsesTheDeviceLocaleByDefault) {
    // With no setLocale call the formatter reads the current locale, which this scope sets to
    // de_DE.
    platform::ScopedLocale locale("de_DE");
    NumberFormatter formatter;
    formatter.setNumberStyle(Style::decimal);
    EXPECT_EQ(formatter.string(1234.5), "1.234,5");
}

TEST(NumberFormatter, NumberObjectsAndSpecialValues) {
    NumberFormatter plain = make(kPlain);
    // Beyond 2^53 a double would lose the last digit.
    EXPECT_EQ(plain.string(Number(9007199254740993LL)), "9007199254740993");
    EXPECT_EQ(plain.string(Number(2.5)), "2");
    EXPECT_EQ(plain.string(Number(true)), "1");

    NumberFormatter decimal = make({.style = Style::decimal});
    EXPECT_EQ(decimal.string(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(decimal.string(std::numeric_limits<double>::infinity()), "∞");
    EXPECT_EQ(decimal.string(-std::numeric_limits<double>::infinity()), "-∞");
    // A negative value that rounds to zero keeps its minus sign.
    EXPECT_EQ(decimal.string(-0.0001), "-0");
    // More digits than ICU supports is its error, not a crash.
    decimal.setMinimumFractionDigits(5000);
    // An unsupported digit count makes string() return an empty result instead of text.
    EXPECT_FALSE(decimal.string(1.0));
}

TEST(NumberFormatter, ReadsNumbersBack) {
    struct Case {
        const char* name;
        Config config;
        const char* text;
        std::optional<Number> expected;
    } cases[] = {
        {"decimal", {.style = Style::decimal}, "1,234.5", Number(1234.5)},
        {"decimal", {.style = Style::decimal}, "1234.5", Number(1234.5)},
        {"decimal", {.style = Style::decimal}, "3", Number(3)},
        {"decimal", {.style = Style::decimal}, "-0.25", Number(-0.25)},
        {"decimal, German", {.locale = "de_DE", .style = Style::decimal}, "1.234,5", Number(1234.5)},
        {"rounding", kRoundingTwoDigits, "12.5", Number(12.5)},
        {"decimal", {.style = Style::decimal}, "12abc", std::nullopt},
        {"decimal", {.style = Style::decimal}, "", std::nullopt},
        {"decimal", {.style = Style::decimal}, "abc", std::nullopt},
        {"rounding", kRoundingTwoDigits, "12,5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ": \"" << c.text << "\"");
        // Parsing needs the whole text to be a number: "12abc" fails rather than giving 12, and
        // empty text fails. Decimal style accepts input with or without grouping.
        // kRoundingTwoDigits is plain style with a forced ".", so "12,5" has no valid reading.
        auto number = make(c.config).number(c.text);
        // Presence is checked with ASSERT first, so *c.expected is read only when the parse was
        // meant to succeed.
        ASSERT_EQ(number.has_value(), c.expected.has_value());
        if (number) {
            EXPECT_EQ(*number, *c.expected);
        }
    }
    // A whole-number text parses to an integer Number, not a double.
    EXPECT_TRUE(make({.style = Style::decimal}).number("3")->isInteger());
}

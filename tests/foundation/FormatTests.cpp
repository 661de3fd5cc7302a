/*
 * Runs platform::format and platform::localizedFormat over tables of format text, arguments and
 * expected output, mostly through expectFormats. The cases cover printf-style conversions,
 * numbered arguments, the %@ object conversion, malformed specifiers, locale digits and
 * separators, and plural variables whose variants are attached to the text with
 * attachFormatConfig. The fixed-point test takes its expectations from snprintf itself rather than
 * from literal strings. The last tests check that the attached table survives concatenation, that
 * displayText strips it, that splitFormatConfig recovers it, and that broken markers are dropped.
 */
#include "platform/foundation/Format.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

using platform::FormatArg;
using platform::FormatConfig;

namespace {

// One table row: the format text, the arguments it may consume, and the exact text it must
// produce.
struct FormatCase {
    std::string fmt;
    std::vector<FormatArg> args;
    const char* expected;
};

// An empty locale, the default, sends the case to platform::format, so rows that check
// localization must pass a locale name; SCOPED_TRACE tags each failure with its format text.
void expectFormats(const std::vector<FormatCase>& cases, const std::string& locale = {}) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fmt);
        std::string result = locale.empty() ? platform::format(c.fmt, c.args)
                                            : platform::localizedFormat(locale, c.fmt, c.args);
        EXPECT_EQ(result, c.expected);
    }
}

}  // namespace

// Worked cases: %u of -1 gives 2^64-1, so the value is read as a 64-bit unsigned even without a
// length modifier. "%2$@ %@ %@" with a, b gives "b a b" because unnumbered specifiers keep their
// own counter from the first argument, whatever the numbered ones read. Width on %@ counts
// characters, not bytes: "äö" is four UTF-8 bytes yet gets two spaces to reach width 4. A lone
// trailing % prints nothing, and surplus arguments are ignored.
TEST(Format, FillsEachConversion) {
    expectFormats({
        {"%@ of %d", {"1", 2}, "1 of 2"},
        {"%d%%", {50}, "50%"},
        {"%5d|%-5d|%05d", {42, 42, 42}, "   42|42   |00042"},
        {"%+d|% d|%.3d", {5, 5, 7}, "+5| 5|007"},
        {"%i %ld %lld %qd %zd %hhd", {1, 2, 3, 4, 5, 6}, "1 2 3 4 5 6"},
        {"%lld", {INT64_MIN}, "-9223372036854775808"},
        {"%u %lu", {-1, 7}, "18446744073709551615 7"},
        {"%x %X %o %#x", {255, 255, 8, 255}, "ff FF 10 0xff"},
        {"%f|%.2f|%.0f|%8.3f", {1.5, 3.14159, 2.5, -1.0}, "1.500000|3.14|2|  -1.000"},
        {"%g %g %G", {0.0001, 1e20, 1e-10}, "0.0001 1e+20 1E-10"},
        {"%e", {12345.678}, "1.234568e+04"},
        {"%2$@ %1$@", {"a", "b"}, "b a"},
        {"%1$d and %1$d", {7}, "7 and 7"},
        {"%2$@ %@ %@", {"a", "b"}, "b a b"},
        {"%-5@|%5@|", {"ab", "cd"}, "ab   |   cd|"},
        {"%-4@|", {"äö"}, "äö  |"},
        {"100%", {}, "100"},
        {"no specifiers", {1, 2}, "no specifiers"},
    });
}

// Fixed-point numbers take a shorter road than the other conversions; it must
// round as printf does, halves to even included.
TEST(Format, FixedPointPrintsTheDigitsPrintfPrints) {
    // Besides known ties and near-ties, the list holds -0.0, whose sign must survive, very small
    // and very large magnitudes, and a literal above 2^53.
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -2.5, -0.3, 0.125, 2.675, 1.005, 1e-7,
                                  123456789.125, 9007199254740993.0, 1e300, -1e-300};
    for (int i = -400; i <= 400; ++i) {
        values.push_back(i * 0.05);
        // i / 8.0 + 0.0625 lands on odd sixteenths, which are exact in binary, so %.3f meets true
        // halves: 0.0625 must print 0.062, the even neighbour.
        values.push_back(i / 8.0 + 0.0625);
        values.push_back(i * 1234.5678);
    }
    for (const char* fmt : {"%f", "%.0f", "%.1f", "%.2f", "%.3f", "%F", "%.12f"}) {
        for (double value : values) {
            char expected[512];
            // The expectation comes from the C library for the same format, so the test follows
            // its rounding instead of fixed strings; 512 bytes holds %.12f of 1e300, whose integer
            // part alone has 301 digits.
            std::snprintf(expected, sizeof expected, fmt, value);
            // ASSERT_EQ ends the test at the first mismatch, so one broken rule does not flood the
            // log with thousands of failures.
            ASSERT_EQ(platform::format(fmt, {value}), expected) << fmt << " of " << value;
        }
    }
}

// %@ prints a double in its shortest form: 0.1 stays "0.1" and 4.0 becomes "4", unlike the six
// digits of %f. true prints as 1, and both nullptr and an empty optional string print "(null)".
TEST(Format, ObjectSpecifierPrintsTheTextFormOfAnyArgument) {
    expectFormats({
        {"%@", {3}, "3"},
        {"%@", {2.5}, "2.5"},
        {"%@", {0.1}, "0.1"},
        {"%@", {4.0}, "4"},
        {"%@", {true}, "1"},
        {"%@", {nullptr}, "(null)"},
        {"%@", {std::optional<std::string>()}, "(null)"},
        {"%@", {platform::Number(1.25)}, "1.25"},
        {"%@", {platform::Number(9)}, "9"},
    });
}

// Formats come from translated tables: a wrong specifier must cost only its own output.
TEST(Format, BadSpecifiersPrintNothingAndNeverReadPastTheArguments) {
    // Each row keeps one rule: a specifier that cannot be honoured prints nothing, and the rest of
    // the text still appears. %n, %s, %c and %*d still use an argument, so "%*d|%d" with 5, 3
    // gives "|3". An unknown letter such as %y uses none, so 2 reaches %d. Absent, zero or
    // overflowing positions, type mismatches such as an int for %f, huge widths or precisions, and
    // a trailing "%" or "%l" print nothing. An unknown conversion drops a whole UTF-8 character,
    // so "a%éb" gives "ab". An embedded NUL ends the specifier, and "%#@" without an attached
    // table prints nothing.
    expectFormats({
        {"a%nb", {5}, "ab"},
        {"%n%d", {5, 6}, "6"},
        {"%n", {}, ""},
        {"%s|%d", {"text", 3}, "|3"},
        {"%c%d", {65, 4}, "4"},
        {"%p %S %C", {1, "a", 2}, "  "},
        {"%d %d %d", {1}, "1  "},
        {"%@ %@", {}, " "},
        {"%3$d", {1, 2}, ""},
        {"%0$d|%1$d", {1}, "|1"},
        {"%2147483648$d", {1}, ""},
        {"%d", {"text"}, ""},
        {"%d", {2.5}, ""},
        {"%f", {3}, ""},
        {"%d", {nullptr}, ""},
        {"%@ %y %d", {"a", 2}, "a  2"},
        {"a%éb", {}, "ab"},
        {"%*d|%d", {5, 3}, "|3"},
        {"%99999d", {1}, ""},
        {"%.5000f", {1.0}, ""},
        {"%", {1}, ""},
        {"%l", {1}, ""},
        {"%#@x@ left", {1}, " left"},
        {"%#@unclosed", {1}, "unclosed"},
        {std::string("%\0d", 3), {1}, "d"},
    });
}

// In en_US, %d, %lld, %u and %f group thousands, but %x and %@ do not: 4096 prints as the hex
// "1000", and %@ of 1234 stays "1234". Width and sign flags still apply to the localized digits.
TEST(LocalizedFormat, UsesTheLocaleDigitsGroupingAndSeparator) {
    expectFormats({
                      {"%d", {1234}, "1,234"},
                      {"%lld", {-1234567}, "-1,234,567"},
                      {"%u", {1000}, "1,000"},
                      {"%.1f", {1234.56}, "1,234.6"},
                      {"%5d|", {42}, "   42|"},
                      {"%+d", {5}, "+5"},
                      {"%x", {4096}, "1000"},
                      {"%@", {1234}, "1234"},
                  },
                  "en_US");
    // de_DE swaps the roles: "." groups and "," marks the decimal, inside %g and %e too. "%05.1f"
    // of -2.5 gives "-02,5": the width of five counts the sign and the comma, and the zero padding
    // goes after the sign.
    expectFormats({
                      {"%d", {1234}, "1.234"},
                      {"%.1f", {1234.56}, "1.234,6"},
                      {"%g", {2.5}, "2,5"},
                      {"%e", {1234.5}, "1,234500e+03"},
                      {"%02d:%02d", {5, 7}, "05:07"},
                      {"%05.1f", {-2.5}, "-02,5"},
                  },
                  "de_DE");
    // A POSIX-style identifier names the same locale.
    expectFormats({{"%d", {1234}, "1.234"}}, "de_DE.UTF-8");
    // The empty locale takes the platform::format branch of expectFormats, so this checks plain
    // output: no grouping, and 2.25, exact in binary, rounds to the even "2.2".
    expectFormats({{"%d", {1234}, "1234"}, {"%.1f", {2.25}, "2.2"}}, "");
}

TEST(LocalizedFormat, GroupsWithTheLocaleSeparator) {
    // Russian groups with a no-break space whose exact code point CLDR has
    // changed before, so the expectation takes it from the same ICU data.
    std::string separator = platform::Locale("ru_RU").groupingSeparator();
    // The expectation is built from the same Locale's separator, so the check is that 1234567
    // splits into 1, 234 and 567, whatever code point the data uses.
    EXPECT_EQ(platform::localizedFormat("ru_RU", "%d", {1234567}), "1" + separator + "234" + separator + "567");
}

namespace {

// English table: each variable names the conversion its count uses and maps plural categories to
// variant texts. "files" adds a "zero" variant, which English rules never pick for 0 on their own.
FormatConfig englishFiles() {
    return FormatConfig{"en", {{"files", {"lld", {{"zero", "no files"}, {"one", "%lld file"}, {"other", "%lld files"}}}},
                               {"minutes", {"d", {{"one", "%d minute"}, {"other", "%d minutes"}}}}}};
}

// Russian table. The few and other variants share their text, so only one and many produce a
// distinct word.
FormatConfig russianHours() {
    return FormatConfig{"ru", {{"hours", {"d", {{"one", "%d час"}, {"few", "%d часа"}, {"many", "%d часов"},
                                                {"other", "%d часа"}}}}}};
}

}  // namespace

TEST(LocalizedFormat, PluralVariablesPickTheirVariantAndFillItFromTheSameArgument) {
    // attachFormatConfig returns format text that carries the table, so the result can go anywhere
    // a format string goes.
    std::string files = platform::attachFormatConfig("%#@files@", englishFiles());
    // The three specifiers take arguments in order: %@ takes "Disk", files takes 1 and minutes
    // takes 5.
    std::string both = platform::attachFormatConfig("%@: %#@files@, %#@minutes@", englishFiles());
    // The numbered variable reads argument 2 while %1$@ reads argument 1, so the count and the
    // label arrive in swapped order.
    std::string reordered = platform::attachFormatConfig("%2$#@files@ on %1$@", englishFiles());
    struct Case {
        std::string fmt;
        std::vector<FormatArg> args;
        const char* expected;
    } cases[] = {
        {files, {1}, "1 file"},
        {files, {2}, "2 files"},
        {files, {0}, "no files"},  // an explicit zero variant wins even where 0 is "other"
        {files, {1234}, "1,234 files"},
        {files, {"3"}, ""},  // a text picks no variant
        {files, {}, ""},
        {both, {"Disk", 1, 5}, "Disk: 1 file, 5 minutes"},
        {reordered, {"Disk", 1}, "1 file on Disk"},
        {platform::attachFormatConfig("%#@nope@|%d", englishFiles()), {1, 2}, "|2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // en_US is what turns 1234 into "1,234 files". The unknown variable "nope" prints nothing
        // but still uses its argument, which leaves 2 for %d.
        EXPECT_EQ(platform::localizedFormat("en_US", c.fmt, c.args), c.expected);
    }
}

TEST(LocalizedFormat, PluralRulesComeFromTheTableLanguage) {
    std::string hours = platform::attachFormatConfig("%#@hours@", russianHours());
    struct Case {
        int64_t count;
        const char* expected;
    } cases[] = {
        {1, "1 час"}, {2, "2 часа"}, {5, "5 часов"}, {21, "21 час"}, {22, "22 часа"}, {25, "25 часов"}, {0, "0 часов"},
    };
    // 21 and 22 follow their last digit (one, few), while 25 and 0 are many; under en_US rules
    // every count but 1 would be "other".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // The locale formats the number; the table's language, not the locale's, picks the form.
        EXPECT_EQ(platform::localizedFormat("en_US", hours, {c.count}), c.expected);
    }
    // A variant missing for the category falls back to "other".
    FormatConfig sparse{"ru", {{"hours", {"d", {{"other", "%d ч"}}}}}};
    // Russian rules call 5 "many", and with no many variant the table's "other" text is used.
    EXPECT_EQ(platform::localizedFormat("ru_RU", platform::attachFormatConfig("%#@hours@", sparse), {5}), "5 ч");
    // A table without a language uses the locale's rules.
    FormatConfig unnamed{"", russianHours().variables};
    // With the table language empty, ru_RU decides: 3 is "few", printed as "3 часа".
    EXPECT_EQ(platform::localizedFormat("ru_RU", platform::attachFormatConfig("%#@hours@", unnamed), {3}), "3 часа");
}

TEST(LocalizedFormat, EachTextCarriesItsOwnVariants) {
    // Two entries with the same format text must not share variants.
    FormatConfig shortHours{"ru", {{"hours", {"d", {{"one", "%d ч"}, {"few", "%d ч"}, {"many", "%d ч"}}}}}};
    std::string longText = platform::attachFormatConfig("%#@hours@", russianHours());
    // shortText has the same visible text as longText, so the two results below differ only if
    // each string keeps its own table.
    std::string shortText = platform::attachFormatConfig("%#@hours@", shortHours);
    EXPECT_EQ(platform::localizedFormat("ru_RU", longText, {5}), "5 часов");
    // 5 is "many" in Russian, so shortHours gives "%d ч". Below, format() picks "few" for 1234,
    // whose last digit is 4 and last two are 34, and prints it without grouping.
    EXPECT_EQ(platform::localizedFormat("ru_RU", shortText, {5}), "5 ч");
    // format() reads the variants too, with plain numbers.
    EXPECT_EQ(platform::format(longText, {1234}), "1234 часа");
}

TEST(FormatConfig, TravelsThroughConcatenationAndIsStrippedForDisplay) {
    // displayText keeps the visible specifier and drops the table. The table still works with text
    // added on both sides, and printing the string through %@ shows only its visible part.
    std::string text = platform::attachFormatConfig("%#@files@", englishFiles());
    EXPECT_EQ(platform::displayText(text), "%#@files@");
    EXPECT_EQ(platform::displayText("Total: " + text + "!"), "Total: %#@files@!");
    EXPECT_EQ(platform::localizedFormat("en_US", "Total: " + text + "!", {2}), "Total: 2 files!");
    // A looked-up text passed as an argument prints without its configuration.
    EXPECT_EQ(platform::format("[%@]", {text}), "[%#@files@]");
    // splitFormatConfig recovers a table equal to a fresh englishFiles(), so attaching and
    // splitting round-trip.
    auto split = platform::splitFormatConfig(text);
    ASSERT_TRUE(split.config);
    EXPECT_EQ(*split.config, englishFiles());
}

TEST(FormatConfig, DamagedMarkersAreDroppedWithoutHarm) {
    // These byte sequences open and close an attached table; the cases break them with an
    // unparsable payload, a lone opener, a lone closer, and a doubled opener.
    const std::string open = "\xEF\xB7\x90";
    const std::string close = "\xEF\xB7\x91";
    struct Case {
        std::string text;
        const char* display;
    } cases[] = {
        {open + "{not json" + close + "%d", "%d"},
        {"a" + open + "b", "ab"},
        {"a" + close + "b", "ab"},
        {open + open + "[]" + close + "x", "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        // Each damaged form must vanish from the display text and must give no table.
        EXPECT_EQ(platform::displayText(c.text), c.display);
        EXPECT_FALSE(platform::splitFormatConfig(c.text).config);
    }
    // Formatting still fills %d with 5, so a bad table costs only the plural data.
    EXPECT_EQ(platform::format(open + "{not json" + close + "%d", {5}), "5");
}

/*
 * Checks the water amount texts: which format key, short or long for each unit, is filled, whether
 * with a whole number or a general decimal, and in which language and locale. The test bundle's
 * formats echo their key and argument, so each expected string reads off the choice that was made.
 * The shipped bundle's cases check the real unit words against the plural rule. The stored user
 * language picks both the text table and the number locale.
 */
#include "widgetdata/MeasurementManagerSwift.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

using vimo::MeasurementManagerSwift;
using vimo::WaterUnit;

namespace {

// The test bundle's "Measurement" formats name their key and show their argument.
TEST(WaterAmountText, ChoosesTheKeyAndArgumentByUnitAndRounding) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle({}, {vimo::test::testResources() / "LocalizationBundle"});
    groups.writeUserDefaults({{"user_language_code", "en"}});
    struct Case {
        WaterUnit unit;
        double amount;
        const char* shortText;
        const char* longText;
    };
    // Milliliters print a whole number with the fraction dropped: 250.9 gives 250. Ounces and cups
    // print the rounded whole number only when the amount lies strictly less than 0.1 from it, so
    // 8.05 and 7.95 give 8 while 8.15 and 0.1 keep their decimals. The unit values 5 and -1 give
    // empty texts.
    const Case cases[] = {
        {WaterUnit::milliliters, 250.9, "ml.short d=250", "ml d=250"},
        {WaterUnit::milliliters, -0.5, "ml.short d=0", "ml d=0"},
        {WaterUnit::ounces, 8.05, "oz.short d=8", "oz d=8"},
        {WaterUnit::ounces, 8.2, "oz.short g=8.2", "oz g=8.2"},
        {WaterUnit::ounces, 7.95, "oz.short d=8", "oz d=8"},
        {WaterUnit::ounces, 8.15, "oz.short g=8.15", "oz g=8.15"},
        {WaterUnit::ounces, 0.1, "oz.short g=0.1", "oz g=0.1"},  // exactly 0.1 away: not within
        {WaterUnit::cups, 0.9, "cup.short d=1", "cup d=1"},
        {WaterUnit::cups, 1.96, "cup.short d=2", "cup d=2"},
        // Halves round away from zero, then lie 0.5 away: the fraction stays.
        {WaterUnit::cups, 2.5, "cup.short g=2.5", "cup g=2.5"},
        {WaterUnit::cups, -1.02, "cup.short d=-1", "cup d=-1"},
        {WaterUnit::cups, 0, "cup.short d=0", "cup d=0"},
        {static_cast<WaterUnit>(5), 250, "", ""},
        {static_cast<WaterUnit>(-1), 250, "", ""},
    };
    for (const Case& c : cases) {
        // The unit goes into the trace as its integer value, since two cases use values outside
        // the named units.
        SCOPED_TRACE(std::to_string(static_cast<int64_t>(c.unit)) + " " + std::to_string(c.amount));
        EXPECT_EQ(MeasurementManagerSwift::shortWaterAmountText(c.unit, c.amount), c.shortText);
        EXPECT_EQ(MeasurementManagerSwift::waterAmountText(c.unit, c.amount), c.longText);
    }
}

TEST(WaterAmountText, FormatsInTheUsersLanguageAndLocale) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle({}, {vimo::test::testResources() / "LocalizationBundle"});
    platform::ScopedLocale device("en_US");
    groups.writeUserDefaults({{"user_language_code", "de"}});
    // German formatting on a US device: a decimal comma in 8,2 and a grouping dot in 1.200, so the
    // number locale follows the stored language, not the device.
    EXPECT_EQ(MeasurementManagerSwift::shortWaterAmountText(WaterUnit::ounces, 8.2), "oz.short g=8,2");
    EXPECT_EQ(MeasurementManagerSwift::waterAmountText(WaterUnit::cups, 1200), "cup d=1.200");
    // Missing in German: the key is its own format, and a key echo is no empty text to retry.
    EXPECT_EQ(MeasurementManagerSwift::waterAmountText(WaterUnit::milliliters, 300), "unit.ml 300");
}

// No Polish texts in the bundle: the device's English formats, in the Polish locale.
TEST(WaterAmountText, FormatsInTheLocaleOfALanguageTheBundleLacks) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle({}, {vimo::test::testResources() / "LocalizationBundle"});
    platform::ScopedLocale device("en_US");
    platform::ScopedPreferredLanguages languages({"en"});
    groups.writeUserDefaults({{"user_language_code", "pl"}});
    // The Polish locale gives 8,2 even though the English format is the one filled.
    EXPECT_EQ(MeasurementManagerSwift::shortWaterAmountText(WaterUnit::ounces, 8.2), "oz.short g=8,2");
}

TEST(WaterAmountText, ShippedUnitWordsAgreeWithTheAmount) {
    vimo::test::TestAppGroups groups;
    vimo::test::TestBundle bundle;
    struct Case {
        const char* language;
        WaterUnit unit;
        double amount;
        const char* shortText;
        const char* longText;
    };
    // 1.02 ounces, near enough to 1 to print whole, takes the singular word, and 1.5 cups takes
    // the plural even in the short form. Russian 3 and 2.5 cups share the few form, while 5 takes
    // the many form.
    const Case cases[] = {
        {"en", WaterUnit::milliliters, 1, "ml", "milliliter"},
        {"en", WaterUnit::milliliters, 250, "ml", "milliliters"},
        {"en", WaterUnit::ounces, 1.02, "oz", "ounce"},
        {"en", WaterUnit::ounces, 8.2, "oz", "ounces"},
        {"en", WaterUnit::cups, 1, "cup", "cup"},
        {"en", WaterUnit::cups, 1.5, "cups", "cups"},
        {"de", WaterUnit::cups, 3, "Tassen", "Tassen"},
        {"de", WaterUnit::ounces, 1, "oz", "Unze"},
        {"de", WaterUnit::milliliters, 500, "ml", "Milliliter"},
        {"ru", WaterUnit::cups, 1, "стак.", "стакан"},
        {"ru", WaterUnit::cups, 3, "стак.", "стакана"},
        {"ru", WaterUnit::cups, 5, "стак.", "стаканов"},
        {"ru", WaterUnit::cups, 2.5, "стак.", "стакана"},
        {"ru", WaterUnit::milliliters, 21, "мл", "мл"},
        {"ru", WaterUnit::ounces, 11, "унц.", "унций"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.amount));
        // Each write replaces the stored code, so every case runs in its own language.
        groups.writeUserDefaults({{"user_language_code", c.language}});
        EXPECT_EQ(MeasurementManagerSwift::shortWaterAmountText(c.unit, c.amount), c.shortText);
        EXPECT_EQ(MeasurementManagerSwift::waterAmountText(c.unit, c.amount), c.longText);
    }
}

}  // namespace

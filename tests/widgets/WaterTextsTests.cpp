/*
 * Checks the water texts the widgets show: the amounts left and drunk with their unit words, the
 * captions, and the share of the goal reached. Each case builds a record with a unit and an
 * optional pair of left and goal, and the amount drunk is derived as goal minus left. The test
 * tables print a unit key together with its argument in the user's locale, so one expected string
 * pins both the number part and the localized argument. The shipped tables are used to check the
 * plural forms of a real language.
 */
#include "widgets/common/WaterTexts.h"

#include "tests/widgets/WidgetTextsFixture.h"

namespace vimo::test {
namespace {

using WaterTexts = WidgetTextsTest;
using platform::WidgetFamily;

// The unit texts of the test tables show their form and argument, the argument
// in the user's locale: "ml.short(1,500)".
TEST_F(WaterTexts, LeftAndConsumedAmountsWithTheirUnitTexts) {
    struct Case {
        const char* name;
        WaterUnit unit;
        std::optional<WaterData> water;
        bool isShort;
        const char* left;
        const char* consumed;
    };
    // Left shows only the magnitude, and drunk is goal minus left: left -300 of 2000 gives 300 and
    // 2300. The number part is never grouped, while the argument is. Fractions keep at most one
    // digit and halves round to the even digit: 2.25 cups left gives 2.2, and the 5.75 drunk gives
    // 5.8.
    const Case cases[] = {
        {"over the goal shows the magnitude", WaterUnit::milliliters, WaterData{-300, 2000}, true,
         "300 ml.short(300)", "2300 ml.short(2,300)"},
        {"nothing left", WaterUnit::milliliters, WaterData{0, 2000}, false, "0 ml(0)", "2000 ml(2,000)"},
        {"never grouped", WaterUnit::milliliters, WaterData{1500, 2500}, true, "1500 ml.short(1,500)",
         "1000 ml.short(1,000)"},
        {"a whole number has no fraction", WaterUnit::ounces, WaterData{2.0, 64}, true, "2 oz.short(2)",
         "62 oz.short(62)"},
        {"one fraction digit", WaterUnit::ounces, WaterData{8.26, 64}, false, "8.3 oz(8.26)", "55.7 oz(55.74)"},
        {"halves to the even digit", WaterUnit::cups, WaterData{2.25, 8}, true, "2.2 cup.short(2.25)",
         "5.8 cup.short(5.75)"},
        {"more drunk than the goal", WaterUnit::cups, WaterData{-1.5, 8}, false, "1.5 cup(1.5)", "9.5 cup(9.5)"},
        {"no water record", WaterUnit::milliliters, std::nullopt, true, "0 ml.short(0)", "0 ml.short(0)"},
        {"an unknown unit has no unit text", static_cast<WaterUnit>(5), WaterData{300, 2000}, true, "300 ",
         "1700 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FourCirclesWidgetData data = waterRecord(c.unit, c.water);
        EXPECT_EQ(waterLeftText(data, c.isShort), c.left);
        EXPECT_EQ(waterConsumedText(data, c.isShort), c.consumed);
    }
}

// Only the small family passes short units; medium and large get the full unit words.
TEST_F(WaterTexts, OnlyTheSmallFamilyUsesShortUnits) {
    FourCirclesWidgetData data = waterRecord(WaterUnit::milliliters, WaterData{500, 2000});
    EXPECT_EQ(waterLeftText(data, WidgetFamily::systemSmall), "500 ml.short(500)");
    EXPECT_EQ(waterConsumedText(data, WidgetFamily::systemSmall), "1500 ml.short(1,500)");
    EXPECT_EQ(waterLeftText(data, WidgetFamily::systemMedium), "500 ml(500)");
    EXPECT_EQ(waterConsumedText(data, WidgetFamily::systemLarge), "1500 ml(1,500)");
}

// The number keeps its point while the unit text follows the user's locale.
TEST_F(WaterTexts, NumberPartUsesAPointInACommaLocale) {
    useLanguage("de");
    FourCirclesWidgetData data = waterRecord(WaterUnit::cups, WaterData{2.5, 8});
    // German writes the decimal with a comma, so only the argument shows 2,5, while the number
    // part keeps its point.
    EXPECT_EQ(waterLeftText(data, true), "2.5 cup.short(2,5)");
    EXPECT_EQ(waterConsumedText(data, true), "5.5 cup.short(5,5)");
}

TEST_F(WaterTexts, CaptionsAndGoalPercent) {
    struct Case {
        const char* name;
        WaterUnit unit;
        std::optional<WaterData> water;
        const char* leftCaption;
        const char* consumedCaption;
        int64_t percent;
    };
    // The percent is drunk over goal, truncated to a whole number. Left 1333 of 2000 means 667
    // drunk, which is 33.35, so 33. Left -1000 means 3000 drunk, so 150. A goal of 0 gives 0. For
    // cups, the drunk caption takes the rounded count of cups: 8 - 5.5 = 2.5 gives 3, and 8 - 5.6
    // = 2.4 gives 2. Left 2500 of 2000 means -500 drunk, and 25 is expected.
    const Case cases[] = {
        {"over the goal", WaterUnit::milliliters, WaterData{-1000, 2000}, "over", "waterConsumed", 150},
        {"goal reached", WaterUnit::ounces, WaterData{0, 64}, "left", "waterConsumed", 100},
        {"a third drunk, truncated", WaterUnit::milliliters, WaterData{1333, 2000}, "left", "waterConsumed", 33},
        {"no goal", WaterUnit::milliliters, WaterData{-300, 0}, "over", "waterConsumed", 0},
        {"no water record", WaterUnit::cups, std::nullopt, "left", "cupsConsumed(0)", 0},
        {"cups: a half rounds up", WaterUnit::cups, WaterData{5.5, 8}, "left", "cupsConsumed(3)", 31},
        {"cups: below a half rounds down", WaterUnit::cups, WaterData{5.6, 8}, "left", "cupsConsumed(2)", 30},
        {"more left than the goal", WaterUnit::milliliters, WaterData{2500, 2000}, "left", "waterConsumed", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FourCirclesWidgetData data = waterRecord(c.unit, c.water);
        EXPECT_EQ(waterLeftCaption(data), c.leftCaption);
        EXPECT_EQ(waterConsumedCaption(data), c.consumedCaption);
        EXPECT_EQ(waterGoalPercent(data), c.percent);
    }
}

// Without a record every text is empty, except the drunk caption, which still gives its plain key.
TEST_F(WaterTexts, EmptyWithoutData) {
    EXPECT_EQ(waterLeftText(std::nullopt, true), "");
    EXPECT_EQ(waterConsumedText(std::nullopt, WidgetFamily::systemMedium), "");
    EXPECT_EQ(waterLeftCaption(std::nullopt), "");
    EXPECT_EQ(waterConsumedCaption(std::nullopt), "waterConsumed");
    EXPECT_EQ(waterGoalPercent(std::nullopt), 0);
}

// The cups caption agrees with the number of cups by the Russian plural rules.
using ShippedWaterTexts = ShippedTextsTest;

TEST_F(ShippedWaterTexts, RussianCupsCaptionFollowsThePluralForm) {
    useLanguage("ru");
    struct Case {
        double consumed;
        const char* expected;
    };
    const Case cases[] = {{1, "выпит"}, {21, "выпит"}, {2, "выпито"}, {5, "выпито"}, {11, "выпито"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consumed);
        // Left is the goal minus the count, so the amount drunk is exactly c.consumed. The counts
        // 1 and 21 take one plural form; 2, 5 and 11 take another.
        FourCirclesWidgetData data = waterRecord(WaterUnit::cups, WaterData{30 - c.consumed, 30});
        EXPECT_EQ(waterConsumedCaption(data), c.expected);
    }
    // Millilitres pass no count of cups and get the same caption as the counts 2, 5 and 11.
    EXPECT_EQ(waterConsumedCaption(waterRecord(WaterUnit::milliliters, WaterData{0, 2000})), "выпито");
}

}  // namespace
}  // namespace vimo::test

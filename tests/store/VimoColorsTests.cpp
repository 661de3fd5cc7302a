/*
 * Checks the colour helpers of VimoColors: parsing hex strings, the fixed colours built from
 * constants, and the named colours read from bundle assets. The asset tests share one table,
 * kAssets, which pairs each operation with the asset name it must read. One test writes a colour
 * file into a temporary directory and builds a TestBundle over it. Another uses an empty
 * directory. The last uses a TestBundle built without arguments to check coverage and text
 * contrast. Each bundle is kept until its test ends, so the operations run while it exists.
 */
#include "store/VimoColors.h"

#include "tests/support/TestBundle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace vimo {
namespace {

using platform::Appearance;
using platform::Color;

// Turns 0–255 channel values into the fractions Color takes, so 128 becomes 128/255 ≈ 0.50196. The
// division is done in double, as the expected values below assume.
Color bytes(int red, int green, int blue) { return Color(red / 255.0, green / 255.0, blue / 255.0); }

// The cases expect leading white space to be skipped, including no-break and em spaces, and then
// one optional '#' and one optional 0x prefix. Hex digits are read up to the first non-digit, and
// the low 24 bits give red, green and blue. For example, "FF80 00" stops at the space, so 0xFF80
// gives green 0xFF and blue 0x80. Text that yields no digit at all gives black.
TEST(VimoColors, ColorFromHexString) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"#FF8000", bytes(255, 128, 0)},
        {"FF8000", bytes(255, 128, 0)},
        {"ff8000", bytes(255, 128, 0)},
        {"12", bytes(0, 0, 18)},
        {"", Color::black()},
        {"#", Color::black()},
        {"zz8000", Color::black()},
        {"-FF8000", Color::black()},
        {"##FF8000", Color::black()},         // only one "#" is dropped
        {" #FF8000", Color::black()},         // the "#" must come first
        {" \t\nFF8000", bytes(255, 128, 0)},  // leading white space is skipped
        {"\u00A0\u2003FF8000", bytes(255, 128, 0)},
        {"FF8000zz", bytes(255, 128, 0)},  // digits as far as they go
        {"FF80 00", bytes(0, 255, 128)},
        {"11223344", bytes(0x22, 0x33, 0x44)},  // bits above 24 are ignored
        {"0xFF8000", bytes(255, 128, 0)},
        {"#0x12", bytes(0, 0, 18)},
        {"0x", Color::black()},
        {"0xZZ", Color::black()},
        {"FFFFFFFF", Color::white()},
        {"100000000", Color::white()},  // beyond 32 bits the scanner gives its largest value
        {"000000000FF8000", bytes(255, 128, 0)},  // leading zeros add no value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(VimoColors::colorFromHexString(c.text), c.expected);
    }
}

// The expected values are float quotients widened to double, such as 0.4000000059604645 for 0.4f,
// so a colour computed wholly in double fails exact equality. The last four are plain double
// literals. None of these colours may be dynamic, unlike the asset-backed background checked in
// the last test.
TEST(VimoColors, FixedColoursUseSinglePrecisionQuotients) {
    struct Case {
        const char* name;
        Color color;
        Color expected;
    };
    const Case cases[] = {
        {"gray", VimoColors::vimoGrayColor(), Color(0.4000000059604645, 0.4000000059604645, 0.4000000059604645)},
        {"lightBlue", VimoColors::vimoLightBlueColor(), Color(0.800000011920929, 0.9137254953384399, 0.9725490212440491)},
        {"darkYellow", VimoColors::vimoDarkYellowColor(),
         Color(0.501960813999176, 0.3843137323856354, 0.16470588743686676)},
        {"darkGreen", VimoColors::vimoDarkGreenColor(), Color(0.19607843458652496, 0.4156862795352936, 0.3450980484485626)},
        {"darkBlue", VimoColors::vimoDarkBlueColor(), Color(0.1411764770746231, 0.33725491166114807, 0.43921568989753723)},
        {"background", VimoColors::vimoBackgroundColor(),
         Color(0.9647058844566345, 0.9843137264251709, 0.9921568632125854)},
        {"tab", VimoColors::vimoTabColor(), Color(0.9019607901573181, 0.9019607901573181, 0.9019607901573181)},
        {"switchBackground", VimoColors::vimoSwitchBackground(), Color(0.76, 0.84, 0.89)},
        {"darkWater", VimoColors::vimoDarkWaterColor(), Color(0.18, 0.52, 0.58)},
        {"orange", VimoColors::vimoOrangeColor(), Color(1.0, 0.77, 0.33)},
        {"white", VimoColors::vimoWhiteColor(), Color(1, 1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.color, c.expected);
        EXPECT_FALSE(c.color.isDynamic());
    }
}

using Asset = std::function<std::optional<Color>()>;
// One row per named-colour operation. The name labels failure traces, the callable returns a
// colour or none, and asset is the name the operation must read.
struct AssetCase {
    const char* operation;
    Asset color;
    const char* asset;
};

// Some assets appear in more than one row: Subtext, LightText, Main and Text.
const AssetCase kAssets[] = {
    {"vimoSubtextColor", VimoColors::vimoSubtextColor, "Subtext"},
    {"vimoClearColor", VimoColors::vimoClearColor, "Clear"},
    {"vimoGreenColor", VimoColors::vimoGreenColor, "Green"},
    {"vimoActiveColor", VimoColors::vimoActiveColor, "Activity"},
    {"vimoLightBgColor", VimoColors::vimoLightBgColor, "LightBg"},
    {"vimoLightTextColor", VimoColors::vimoLightTextColor, "LightText"},
    {"vimoMainColor", VimoColors::vimoMainColor, "Main"},
    {"vimoMainDisabledColor", VimoColors::vimoMainDisabledColor, "MainDisabled"},
    {"vimoMainHighlightedColor", VimoColors::vimoMainHighlightedColor, "MainHighlighted"},
    {"vimoMediumToneColor", VimoColors::vimoMediumToneColor, "MediumTone"},
    {"vimoTextLightColor", VimoColors::vimoTextLightColor, "TextLight"},
    {"vimoMediumToneOnlyLightColor", VimoColors::vimoMediumToneOnlyLightColor, "MediumToneOnlyLight"},
    {"vimoRedColor", VimoColors::vimoRedColor, "RedUniversal"},
    {"vimoRedDisabledColor", VimoColors::vimoRedDisabledColor, "RedDisabled"},
    {"vimoRedHighlightedColor", VimoColors::vimoRedHighlightedColor, "RedHighlighted"},
    {"vimoTextColor", VimoColors::vimoTextColor, "Text"},
    {"vimoTextInvertedColor", VimoColors::vimoTextInvertedColor, "TextInverted"},
    {"vimoWaterColor", VimoColors::vimoWaterColor, "Water"},
    {"vimoYellowColor", VimoColors::vimoYellowColor, "Yellow"},
    {"vimoMealPlansMainColor", VimoColors::vimoMealPlansMainColor, "PlansMain"},
    {"vimoButtonMain", VimoColors::vimoButtonMain, "ButtonMain"},
    {"vimoBlackColor", VimoColors::vimoBlackColor, "Subtext"},
    {"vimoLightGrayColor", VimoColors::vimoLightGrayColor, "LightText"},
    {"vimoBlueColor", VimoColors::vimoBlueColor, "Main"},
    {"vimoLightWaterColor", VimoColors::vimoLightWaterColor, "WaterEmptyLine"},
    {"vimoCaloriesWidget", VimoColors::vimoCaloriesWidget, "CaloriesWidget"},
    {"vimoCarbsWidget", VimoColors::vimoCarbsWidget, "CarbsWidget"},
    {"vimoProteinWidget", VimoColors::vimoProteinWidget, "ProteinWidget"},
    {"vimoFatWidget", VimoColors::vimoFatWidget, "FatWidget"},
    {"vimoCaloriesProgress", VimoColors::vimoCaloriesProgress, "Text"},
    {"vimoFasting", VimoColors::vimoFasting, "Fasting"},
    {"vimoWidgetBackground", VimoColors::vimoWidgetBackground, "WidgetBackground"},
    {"vimoWidgetLayer1", VimoColors::vimoWidgetLayer1, "WidgetLayer1"},
    {"vimoWidgetLayer2", VimoColors::vimoWidgetLayer2, "WidgetLayer2"},
    {"vimoWidgetLayer3", VimoColors::vimoWidgetLayer3, "WidgetLayer3"},
    {"vimoWidgetBorder", VimoColors::vimoWidgetBorder, "WidgetBorder"},
    {"vimoWaterForeground", VimoColors::vimoWaterForeground, "WaterForeground"},
    {"vimoWaterBackground", VimoColors::vimoWaterBackground, "WaterBackground"},
    {"caloriesUnexpectedColor", VimoColors::caloriesUnexpectedColor, "CaloriesUndefined"},
};

// Each operation reads its own asset: a colour file in which every asset has
// a colour of its own tells a wrong name apart.
TEST(VimoColors, NamedColoursReadTheirAssetFromTheMainBundle) {
    // Builds a JSON object with one entry per distinct asset, each holding only a light value
    // whose red byte is the entry's position. The first entry, Subtext, gets "#010000", which is
    // read back as Color(1/255, 0, 0).
    vimo::test::TempDir resources;
    std::string json = "{";
    int index = 0;
    std::map<std::string, Color> byName;
    for (const AssetCase& c : kAssets) {
        // A repeated asset is skipped before index grows, so shared names keep their first colour
        // and the indices stay consecutive.
        if (byName.count(c.asset)) continue;
        ++index;
        char hex[16];
        std::snprintf(hex, sizeof hex, "#%02X0000", index);
        // Since index is raised first, a comma precedes every entry but the first.
        json += std::string(index > 1 ? "," : "") + "\"" + c.asset + "\": {\"light\": \"" + hex + "\"}";
        byName.emplace(c.asset, Color(index / 255.0, 0, 0));
    }
    vimo::test::writeFile(resources / "Colors.json", json + "}");
    vimo::test::TestBundle bundle({}, {resources.path()});

    for (const AssetCase& c : kAssets) {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(c.color(), byName.at(c.asset));
    }
}

// With an empty resource directory, every operation returns no value instead of a default colour.
TEST(VimoColors, NamedColoursAreNoneWithoutAssets) {
    vimo::test::TempDir empty;
    vimo::test::TestBundle bundle({}, {empty.path()});
    for (const AssetCase& c : kAssets) {
        SCOPED_TRACE(c.operation);
        EXPECT_FALSE(c.color());
    }
}

// WCAG contrast of two colours, from their relative luminance.
double contrast(const Color& a, const Color& b) {
    // Converts an sRGB channel to linear light: small values are divided by 12.92, and larger ones
    // go through the 2.4 power curve of the WCAG definition.
    auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    auto luminance = [&](const Color& c) {
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    // The lighter colour goes on top, so the ratio runs from 1 for equal colours to 21 for black
    // on white: (1 + 0.05) / (0 + 0.05).
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(VimoColors, ProgramColoursCoverEveryNameAndTextsStayReadable) {
    vimo::test::TestBundle bundle;
    for (const AssetCase& c : kAssets) {
        SCOPED_TRACE(c.operation);
        EXPECT_TRUE(c.color());
    }
    // The background is dynamic, so both it and each text colour are resolved per appearance
    // before their contrast is taken.
    const Color background = *VimoColors::vimoLightBgColor();
    EXPECT_TRUE(background.isDynamic());
    struct Case {
        const char* name;
        Color text;
        double minimum;
    };
    // Body text must reach the WCAG 7:1 level, and the other colours the 3:1 level, in both light
    // and dark appearance.
    const Case cases[] = {
        {"Text", *VimoColors::vimoTextColor(), 7.0},
        {"LightText", *VimoColors::vimoLightTextColor(), 3.0},
        {"RedUniversal", *VimoColors::vimoRedColor(), 3.0},
        {"Main", *VimoColors::vimoMainColor(), 3.0},
    };
    for (const Case& c : cases) {
        for (Appearance appearance : {Appearance::light, Appearance::dark}) {
            SCOPED_TRACE(std::string(c.name) + (appearance == Appearance::dark ? " dark" : " light"));
            EXPECT_GE(contrast(c.text.resolved(appearance), background.resolved(appearance)), c.minimum);
        }
    }
}

}  // namespace
}  // namespace vimo

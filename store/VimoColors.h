#pragma once

#include "platform/graphics/Color.h"

#include <optional>
#include <string_view>

namespace vimo {

// The product's colours. The named ones come from the main bundle's colour
// assets and are none when the assets lack the name; the fixed ones are the
// same in both appearances.
struct VimoColors {
    static std::optional<platform::Color> vimoSubtextColor();
    static std::optional<platform::Color> vimoClearColor();
    static std::optional<platform::Color> vimoGreenColor();
    static std::optional<platform::Color> vimoActiveColor();
    static std::optional<platform::Color> vimoLightBgColor();
    static std::optional<platform::Color> vimoLightTextColor();
    static std::optional<platform::Color> vimoMainColor();
    static std::optional<platform::Color> vimoMainDisabledColor();
    static std::optional<platform::Color> vimoMainHighlightedColor();
    static std::optional<platform::Color> vimoMediumToneColor();
    static std::optional<platform::Color> vimoTextLightColor();
    static std::optional<platform::Color> vimoMediumToneOnlyLightColor();
    static std::optional<platform::Color> vimoRedColor();
    static std::optional<platform::Color> vimoRedDisabledColor();
    static std::optional<platform::Color> vimoRedHighlightedColor();
    static std::optional<platform::Color> vimoTextColor();
    static std::optional<platform::Color> vimoTextInvertedColor();
    static std::optional<platform::Color> vimoWaterColor();
    static std::optional<platform::Color> vimoYellowColor();
    static std::optional<platform::Color> vimoMealPlansMainColor();
    static std::optional<platform::Color> vimoButtonMain();
    static std::optional<platform::Color> vimoBlackColor();
    static std::optional<platform::Color> vimoLightGrayColor();
    static std::optional<platform::Color> vimoBlueColor();
    static std::optional<platform::Color> vimoLightWaterColor();
    static std::optional<platform::Color> vimoCaloriesWidget();
    static std::optional<platform::Color> vimoCarbsWidget();
    static std::optional<platform::Color> vimoProteinWidget();
    static std::optional<platform::Color> vimoFatWidget();
    static std::optional<platform::Color> vimoCaloriesProgress();
    static std::optional<platform::Color> vimoFasting();
    static std::optional<platform::Color> vimoWidgetBackground();
    static std::optional<platform::Color> vimoWidgetLayer1();
    static std::optional<platform::Color> vimoWidgetLayer2();
    static std::optional<platform::Color> vimoWidgetLayer3();
    static std::optional<platform::Color> vimoWidgetBorder();
    static std::optional<platform::Color> vimoWaterForeground();
    static std::optional<platform::Color> vimoWaterBackground();
    static std::optional<platform::Color> caloriesUnexpectedColor();

    static platform::Color vimoSwitchBackground();
    static platform::Color vimoGrayColor();
    static platform::Color vimoLightBlueColor();
    static platform::Color vimoDarkYellowColor();
    static platform::Color vimoDarkGreenColor();
    static platform::Color vimoDarkBlueColor();
    static platform::Color vimoBackgroundColor();
    static platform::Color vimoTabColor();
    static platform::Color vimoDarkWaterColor();
    static platform::Color vimoOrangeColor();
    static platform::Color vimoWhiteColor();

    // The red, green and blue bytes of a hexadecimal number, opaque:
    // "#FF8000" and "FF8000" are orange. The number is read as an unsigned
    // 32-bit value the way the phone's scanner reads one: leading white space
    // skipped, an optional "0x", digits as far as they go, a value too large
    // for 32 bits read as 0xFFFFFFFF, nothing readable as 0. Bits above the
    // lowest 24 are ignored, so "11223344" is the colour 223344.
    static platform::Color colorFromHexString(std::string_view text);
};

}  // namespace vimo

/*
 * Supplies the product's colours in three ways: named colours looked up in the main bundle's
 * assets, fixed colours built from literal components or from 0–255 bytes, and colours parsed from
 * hexadecimal text. The text path runs colorFromHexString, then scanHexInt. scanHexInt skips
 * leading white space by decoding UTF-8 with codePointAt and testing each code point with
 * isWhitespaceOrNewline, then builds the value from hex digits. No state is shared and no call
 * order is needed.
 */
#include "store/VimoColors.h"

#include "platform/foundation/Bundle.h"

#include <cstdint>

namespace vimo {
namespace {

using platform::Color;

// Nothing is cached, so every named getter does its lookup on each call.
std::optional<Color> asset(const char* name) { return Color::named(name, platform::Bundle::mainBundle()); }

// n/255 as the single-precision quotient, widened: 102/255 is 0.4000000059604645.
double byteComponent(int n) { return static_cast<double>(static_cast<float>(n) / 255.0f); }

// Each byte goes through byteComponent, so a channel such as 128 gets the single-precision
// quotient widened to double.
Color byteColor(int red, int green, int blue) {
    return Color(byteComponent(red), byteComponent(green), byteComponent(blue));
}

// The code point starting at text[i] and its length in bytes; a byte that
// starts no well-formed sequence counts as one byte of its own.
std::pair<char32_t, std::size_t> codePointAt(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // The lead byte's high bits give the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx
    // gives 3 and 11110xxx gives 4. A continuation byte or any higher lead gives 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A bad lead, or a sequence cut off by the end of the text, falls back to one byte holding the
    // lead's own value. The caller must keep i below text.size().
    if (length <= 1 || i + length > text.size()) return {lead, 1};
    // The mask keeps the lead's payload bits. Example: C2 A0 gives 0xC2 & 0x1F = 0x02, then (0x02
    // << 6) | 0x20 = 0xA0.
    char32_t cp = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {lead, 1};
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    return {cp, length};
}

// White space and line breaks: the Unicode separators, tab to carriage
// return, and the next-line control.
bool isWhitespaceOrNewline(char32_t c) {
    // Because invalid bytes come back as their own value, a lone 0x85 or 0xA0 byte that starts no
    // sequence also counts as white space here.
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint32_t scanHexInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto [cp, length] = codePointAt(text, i);
        if (!isWhitespaceOrNewline(cp)) break;
        i += length;
    }
    // The prefix is skipped only when a hex digit follows it. "0x" alone or "0xg" reads the
    // leading 0, stops at 'x' and gives 0.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexDigit(text[i + 2]) >= 0) {
        i += 2;
    }
    uint32_t value = 0;
    bool overflow = false;
    for (; i < text.size() && hexDigit(text[i]) >= 0; ++i) {
        // The test runs before the shift, so a value above 0x0FFFFFFF marks overflow because its
        // top digit would be lost. Example: "123456789" overflows on its ninth digit and returns
        // 0xFFFFFFFF, which colorFromHexString turns into white.
        if (value > (UINT32_MAX >> 4)) overflow = true;
        value = (value << 4) | static_cast<uint32_t>(hexDigit(text[i]));
    }
    return overflow ? UINT32_MAX : value;
}

}  // namespace

std::optional<Color> VimoColors::vimoSubtextColor() { return asset("Subtext"); }
std::optional<Color> VimoColors::vimoClearColor() { return asset("Clear"); }
std::optional<Color> VimoColors::vimoGreenColor() { return asset("Green"); }
std::optional<Color> VimoColors::vimoActiveColor() { return asset("Activity"); }
std::optional<Color> VimoColors::vimoLightBgColor() { return asset("LightBg"); }
std::optional<Color> VimoColors::vimoLightTextColor() { return asset("LightText"); }
std::optional<Color> VimoColors::vimoMainColor() { return asset("Main"); }
std::optional<Color> VimoColors::vimoMainDisabledColor() { return asset("MainDisabled"); }
std::optional<Color> VimoColors::vimoMainHighlightedColor() { return asset("MainHighlighted"); }
std::optional<Color> VimoColors::vimoMediumToneColor() { return asset("MediumTone"); }
std::optional<Color> VimoColors::vimoTextLightColor() { return asset("TextLight"); }
std::optional<Color> VimoColors::vimoMediumToneOnlyLightColor() { return asset("MediumToneOnlyLight"); }
std::optional<Color> VimoColors::vimoRedColor() { return asset("RedUniversal"); }
std::optional<Color> VimoColors::vimoRedDisabledColor() { return asset("RedDisabled"); }
std::optional<Color> VimoColors::vimoRedHighlightedColor() { return asset("RedHighlighted"); }
std::optional<Color> VimoColors::vimoTextColor() { return asset("Text"); }
std::optional<Color> VimoColors::vimoTextInvertedColor() { return asset("TextInverted"); }
std::optional<Color> VimoColors::vimoWaterColor() { return asset("Water"); }
std::optional<Color> VimoColors::vimoYellowColor() { return asset("Yellow"); }
std::optional<Color> VimoColors::vimoMealPlansMainColor() { return asset("PlansMain"); }
std::optional<Color> VimoColors::vimoButtonMain() { return asset("ButtonMain"); }
std::optional<Color> VimoColors::vimoBlackColor() { return asset("Subtext"); }
std::optional<Color> VimoColors::vimoLightGrayColor() { return asset("LightText"); }
std::optional<Color> VimoColors::vimoBlueColor() { return asset("Main"); }
std::optional<Color> VimoColors::vimoLightWaterColor() { return asset("WaterEmptyLine"); }
std::optional<Color> VimoColors::vimoCaloriesWidget() { return asset("CaloriesWidget"); }
std::optional<Color> VimoColors::vimoCarbsWidget() { return asset("CarbsWidget"); }
std::optional<Color> VimoColors::vimoProteinWidget() { return asset("ProteinWidget"); }
std::optional<Color> VimoColors::vimoFatWidget() { return asset("FatWidget"); }
std::optional<Color> VimoColors::vimoCaloriesProgress() { return asset("Text"); }
std::optional<Color> VimoColors::vimoFasting() { return asset("Fasting"); }
std::optional<Color> VimoColors::vimoWidgetBackground() { return asset("WidgetBackground"); }
std::optional<Color> VimoColors::vimoWidgetLayer1() { return asset("WidgetLayer1"); }
std::optional<Color> VimoColors::vimoWidgetLayer2() { return asset("WidgetLayer2"); }
std::optional<Color> VimoColors::vimoWidgetLayer3() { return asset("WidgetLayer3"); }
std::optional<Color> VimoColors::vimoWidgetBorder() { return asset("WidgetBorder"); }
std::optional<Color> VimoColors::vimoWaterForeground() { return asset("WaterForeground"); }
std::optional<Color> VimoColors::vimoWaterBackground() { return asset("WaterBackground"); }
std::optional<Color> VimoColors::caloriesUnexpectedColor() { return asset("CaloriesUndefined"); }

// Literal components go straight in as doubles, without the float rounding that byteColor applies.
Color VimoColors::vimoSwitchBackground() { return Color(0.76, 0.84, 0.89); }
Color VimoColors::vimoGrayColor() { return byteColor(102, 102, 102); }
Color VimoColors::vimoLightBlueColor() { return byteColor(204, 233, 248); }
Color VimoColors::vimoDarkYellowColor() { return byteColor(128, 98, 42); }
Color VimoColors::vimoDarkGreenColor() { return byteColor(50, 106, 88); }
Color VimoColors::vimoDarkBlueColor() { return byteColor(36, 86, 112); }
Color VimoColors::vimoBackgroundColor() { return byteColor(246, 251, 253); }
Color VimoColors::vimoTabColor() { return byteColor(230, 230, 230); }
Color VimoColors::vimoDarkWaterColor() { return Color(0.18, 0.52, 0.58); }
Color VimoColors::vimoOrangeColor() { return Color(1.0, 0.77, 0.33); }
Color VimoColors::vimoWhiteColor() { return Color::white(); }

Color VimoColors::colorFromHexString(std::string_view text) {
    // Only one '#' is dropped. "##FF" leaves "#FF", where '#' is neither white space nor a digit,
    // so the value is 0 and the colour is black.
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    uint32_t value = scanHexInt(text);
    // Divides in double precision, so byte 0x66 gives exactly 102/255.0. That can differ slightly
    // from the float-widened component byteColor makes for the same byte.
    return Color(((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0);
}

}  // namespace vimo

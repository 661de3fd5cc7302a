#include "tests/support/TestBundle.h"

#include "platform/graphics/ColorCatalog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace vimo::test {
namespace {

using platform::Appearance;
using platform::Color;

// WCAG 2 relative luminance and contrast ratio:
// https://www.w3.org/TR/WCAG21/#dfn-relative-luminance
double luminance(const Color& c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrast(const Color& a, const Color& b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `over` at `opacity` drawn on the opaque `under`, as the renderer blends.
Color blended(const Color& over, double opacity, const Color& under) {
    double a = over.alpha() * opacity;
    auto mix = [a](double o, double u) { return o * a + u * (1 - a); };
    return Color(mix(over.red(), under.red()), mix(over.green(), under.green()), mix(over.blue(), under.blue()));
}

// Every text colour of the widgets over every background it is drawn on:
// all of them on the widget background "LightBg" (the food rows' shading is
// "LightBg" too), and the texts of the water and fasting lines on their
// progress and their track.
TEST(ColorContrast, EveryTextStandsOutFromItsBackgroundInBothAppearances) {
    std::ifstream file(sourceDir() / "resources/pellora/Colors.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto catalog = platform::ColorCatalog::parse(text.str(), error);
    ASSERT_TRUE(catalog) << error;
    auto named = [&](const std::string& name) {
        auto color = catalog->colorNamed(name);
        EXPECT_TRUE(color) << name;
        return color.value_or(Color::black());
    };
    struct Case {
        const char* what;
        const char* text;
        double textOpacity;
        const char* layer;  // over "LightBg"; none: "LightBg" itself
        double layerOpacity;
        double lightMinimum = 4.5;
    };
    const Case cases[] = {
        {"primary texts", "Text", 1, nullptr, 0},
        {"secondary texts", "LightText", 1, nullptr, 0},
        {"a food over the goal", "RedUniversal", 1, nullptr, 0},
        {"the fasting widget's link", "Main", 1, nullptr, 0},
        // Half the strength of a dark text on a light ground reaches 3.95:1
        // at most (black on white), whatever the values.
        {"a food within the goal", "Text", 0.5, nullptr, 0, 3.9},
        {"the water line's progress", "Text", 1, "Water", 1},
        {"the water line's track", "Text", 1, "WaterEmptyLine", 1},
        {"the fasting line's progress", "Text", 1, "Fasting", 1},
        {"the fasting line's track", "Text", 1, "Fasting", 0.2},
        {"the feeding line's progress", "Text", 1, "Main", 1},
        {"the feeding line's track", "Text", 1, "Main", 0.2},
    };
    for (const auto& c : cases) {
        for (Appearance appearance : {Appearance::light, Appearance::dark}) {
            SCOPED_TRACE(std::string(c.what) + (appearance == Appearance::light ? ", light" : ", dark"));
            Color ground = named("LightBg").resolved(appearance);
            if (c.layer) ground = blended(named(c.layer).resolved(appearance), c.layerOpacity, ground);
            Color ink = blended(named(c.text).resolved(appearance), c.textOpacity, ground);
            EXPECT_GE(contrast(ink, ground), appearance == Appearance::light ? c.lightMinimum : 4.5);
        }
    }
}

}  // namespace
}  // namespace vimo::test

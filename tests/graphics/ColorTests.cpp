/*
 * Checks looking up named colours through Color::named and the plain value operations of Color.
 * Each lookup test builds a temporary bundle folder, with or without a Colors.json, and starts
 * capturing SystemLog only after the bundle exists, so only lookup messages are counted. A missing
 * file must log nothing. A malformed file logs exactly one line naming Colors.json, even across
 * two lookups, and it discards every entry, including good ones. The value test checks withAlpha,
 * equality and the fixed colours on colours built directly, with no bundle.
 */
#include "platform/graphics/Color.h"

#include "platform/foundation/SystemLog.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using vimo::test::TempDir;
using vimo::test::writeFile;

// A bundle folder whose only resource is the given colour file.
class ColorBundle {
public:
    // With std::nullopt no file is written and the bundle is an empty folder. The file is written
    // before Bundle::bundleWithPath is called, so the bundle is made over a folder that already
    // holds it.
    explicit ColorBundle(const std::optional<std::string>& colorsJson) {
        if (colorsJson) writeFile(dir_ / "Colors.json", *colorsJson);
        bundle_ = Bundle::bundleWithPath(dir_.path());
    }
    const std::shared_ptr<Bundle>& bundle() const { return bundle_; }

private:
    // Declared before bundle_, so the folder exists before the constructor body runs and is
    // destroyed after the bundle.
    TempDir dir_;
    std::shared_ptr<Bundle> bundle_;
};

TEST(ColorTest, NamedColourResolvesForEachAppearance) {
    ColorBundle assets(R"({
        "Main": {"light": "#2F7FD8", "dark": "#5aa2f0"},
        "Veil": {"light": "#FF000080"}
    })");
    // Capture starts here, after the bundle is built, so any line it holds comes from the lookups
    // below.
    ScopedLogCapture log;

    std::optional<Color> main = Color::named("Main", assets.bundle());
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isDynamic());
    // Each pair of hex digits is divided by 255, for example 0x2F gives 47/255, about 0.184. The
    // dark value is written in lowercase and must still give the same numbers as uppercase digits.
    EXPECT_EQ(main->resolved(Appearance::light), Color(0x2F / 255.0, 0x7F / 255.0, 0xD8 / 255.0));
    EXPECT_EQ(main->resolved(Appearance::dark), Color(0x5A / 255.0, 0xA2 / 255.0, 0xF0 / 255.0));
    // The plain red() of a dynamic colour reports the light component.
    EXPECT_DOUBLE_EQ(main->red(), 0x2F / 255.0);

    std::optional<Color> veil = Color::named("Veil", assets.bundle());
    ASSERT_TRUE(veil);
    EXPECT_FALSE(veil->isDynamic());
    // Eight digits add alpha: 0x80 gives 128/255, about 0.502. With no "dark" entry the colour is
    // not dynamic, so resolving it for dark gives the light value.
    EXPECT_EQ(veil->resolved(Appearance::dark), Color(1, 0, 0, 0x80 / 255.0));

    // Names are matched case-sensitively, and a null bundle gives no colour. Neither case may
    // write a log line.
    EXPECT_FALSE(Color::named("main", assets.bundle()));
    EXPECT_FALSE(Color::named("Main", nullptr));
    EXPECT_TRUE(log.lines().empty());
}

TEST(ColorTest, BundleWithoutColourFileHasNoColoursAndSaysNothing) {
    ColorBundle assets(std::nullopt);
    ScopedLogCapture log;
    EXPECT_FALSE(Color::named("Main", assets.bundle()));
    EXPECT_TRUE(log.lines().empty());
}

TEST(ColorTest, MalformedColourFileCountsAsNoColoursWithOneLogLine) {
    // Each file also holds a good "Main" entry, which must not survive.
    struct Case {
        const char* name;
        const char* json;
    };
    const Case cases[] = {
        {"not JSON", R"({"Main": {"light": "#2F7FD8"},)"},
        {"top level array", R"([{"Main": {"light": "#2F7FD8"}}])"},
        {"entry not an object", R"({"Main": {"light": "#2F7FD8"}, "Text": "#000000"})"},
        {"entry without light", R"({"Main": {"light": "#2F7FD8"}, "Text": {"dark": "#000000"}})"},
        {"five digits", R"({"Main": {"light": "#2F7FD8"}, "Text": {"light": "#00000"}})"},
        {"seven digits", R"({"Main": {"light": "#2F7FD8"}, "Text": {"light": "#0000000"}})"},
        {"no hash", R"({"Main": {"light": "#2F7FD8"}, "Text": {"light": "000000"}})"},
        {"not hexadecimal", R"({"Main": {"light": "#2F7FD8"}, "Text": {"light": "#00000G"}})"},
        {"number value", R"({"Main": {"light": "#2F7FD8"}, "Text": {"light": 0}})"},
        {"bad dark value", R"({"Main": {"light": "#2F7FD8"}, "Text": {"light": "#000000", "dark": null}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ColorBundle assets(std::string(c.json));
        ScopedLogCapture log;
        EXPECT_FALSE(Color::named("Main", assets.bundle()));
        // The second lookup must not read the file again or log again: the outcome of the first
        // read is kept.
        EXPECT_FALSE(Color::named("Main", assets.bundle()));  // read once: still one line
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("Colors.json"), std::string::npos) << log.lines()[0];
    }
}

// withAlpha replaces the alpha of both halves of a dynamic colour, and 1 restores full opacity.
TEST(ColorTest, ValueOperations) {
    const Color light(0.1, 0.2, 0.3);
    const Color dark(0.7, 0.8, 0.9);
    const Color both = Color::dynamic(light, dark);

    Color faded = both.withAlpha(0.2);
    EXPECT_EQ(faded.resolved(Appearance::light), Color(0.1, 0.2, 0.3, 0.2));
    EXPECT_EQ(faded.resolved(Appearance::dark), Color(0.7, 0.8, 0.9, 0.2));
    EXPECT_EQ(Color(0.1, 0.2, 0.3, 0.5).withAlpha(1), light);

    EXPECT_NE(both, light);  // the dark value takes part in equality
    // A dynamic colour whose halves are equal compares equal to the plain colour. A plain colour
    // resolves to itself in either appearance.
    EXPECT_EQ(Color::dynamic(light, light), light);
    EXPECT_EQ(light.resolved(Appearance::dark), light);

    EXPECT_EQ(Color::white(), Color(1, 1, 1, 1));
    EXPECT_EQ(Color::black(), Color(0, 0, 0, 1));
    // The default Color is the clear colour, with alpha 0.
    EXPECT_EQ(Color::clear(), Color());
    EXPECT_EQ(Color::clear().alpha(), 0.0);
}

}  // namespace
}  // namespace platform

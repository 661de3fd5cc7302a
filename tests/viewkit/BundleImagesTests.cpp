#include "RenderedPixels.h"

#include "platform/foundation/SystemLog.h"
#include "platform/viewkit/BundleImages.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestBundle.h"

#include <cairo.h>

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::view;

namespace {

std::shared_ptr<BundleImages> testImages() {
    return BundleImages::forBundle(Bundle::bundleWithPath(vimo::test::testResources() / "viewkit"));
}

TEST(BundleImages, SizesComeFromTheDocument) {
    struct Case {
        const char* name;
        std::optional<Size> size;
    };
    const Case cases[] = {
        {"tint_probe", Size{16, 16}},
        {"viewbox_only", Size{30, 12}},  // no width or height: the viewBox's
        {"no_such_image", std::nullopt},
        {"broken", std::nullopt},
        {"../Images/tint_probe", std::nullopt},  // names stay inside the folder
        {"", std::nullopt},
    };
    ScopedLogCapture quiet;
    auto images = testImages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(images->imageSize(c.name), c.size);
    }
}

TEST(BundleImages, AMissingImageIsLoggedOnceWithItsName) {
    vimo::test::TempDir dir;
    vimo::test::writeFile(dir / "Images" / "broken.svg", "this is no image");
    auto images = BundleImages::forBundle(Bundle::bundleWithPath(dir.path()));
    ScopedLogCapture log;
    EXPECT_EQ(images->image("broken"), nullptr);
    EXPECT_EQ(images->imageSize("broken"), std::nullopt);
    EXPECT_EQ(images->image("broken"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"broken\""), std::string::npos);
}

// The widgets tint most icons as templates: one colour on a transparent
// ground. The water cups and bottles are drawn as they are, so they carry
// their own colours. All are sized for a widget.
TEST(BundleImages, TheProgramIconsAreSmallAndTemplatesAreBlack) {
    struct Case {
        const char* name;
        bool isTemplate;
    } cases[] = {
        {"ios14_widget_barcode", true},          {"ios14_widget_close", true},
        {"ios14_widget_play", true},             {"ios14_widget_plus", true},
        {"ios14_widget_plus_small", true},       {"ios14_widget_quick_food", true},
        {"ios14_widget_radio_button", true},     {"ios14_widget_water_bottle", false},
        {"ios14_widget_water_bottle_large", false}, {"ios14_widget_water_cup_large", false},
        {"ios14_widget_water_cup_medium", false},   {"ios14_widget_water_cup_small", false},
    };
    vimo::test::TempDir dir;
    auto images = BundleImages::forBundle(Bundle::bundleWithPath(vimo::test::sourceDir() / "resources/shared"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = images->image(c.name);
        ASSERT_NE(image, nullptr);
        Size size = image->intrinsicSize();
        EXPECT_GE(size.width, 20);
        EXPECT_LE(size.width, 44);
        EXPECT_GE(size.height, 20);
        EXPECT_LE(size.height, 44);

        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(size.width), int(size.height));
        cairo_t* cr = cairo_create(surface);
        image->draw(cr, {{0, 0}, size}, std::nullopt);
        cairo_destroy(cr);
        cairo_surface_write_to_png(surface, (dir / "icon.png").c_str());
        cairo_surface_destroy(surface);

        vimo::test::RenderedPixels pixels(dir / "icon.png");
        int covered = 0;
        int coloured = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                vimo::test::Rgba8 p = pixels.at(x, y);
                if (p.alpha == 0) continue;
                ++covered;
                if (p.red + p.green + p.blue > 0) ++coloured;
            }
        }
        EXPECT_GT(covered, pixels.width() * pixels.height() / 10) << "the icon is (nearly) empty";
        if (c.isTemplate)
            EXPECT_EQ(coloured, 0) << "a template icon is not drawn in black alone";
        else
            EXPECT_GT(coloured, covered / 2) << "an icon drawn untinted shows in black";
    }
}

}  // namespace

/*
 * Tests the image renderer (BundleImages), the layout's size reader (BundleImageSizes) and
 * svgDocumentSize on SVG images in bundle folders. The renderer and the size reader must report
 * the same size for each name, and both must reject missing, unreadable and out-of-folder names.
 * Each loader must log a broken image once. The program icons are rendered to PNG and their pixels
 * are counted to check their size, their coverage and whether they are drawn in black alone.
 */
#include "RenderedPixels.h"

#include "platform/foundation/SystemLog.h"
#include "platform/viewkit/BundleImageSizes.h"
#include "platform/viewkit/BundleImages.h"
#include "platform/viewkit/SvgDocumentSize.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestBundle.h"

#include <cairo.h>

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::view;

namespace {

std::shared_ptr<BundleImages> testImages() {
    // The bundle is the viewkit folder of the test resources, which VIMO_TEST_RESOURCES can
    // relocate.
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
    // Captures the log lines that the failing names produce.
    ScopedLogCapture quiet;
    auto images = testImages();
    // The layout reads sizes without the renderer; both must agree.
    auto sizes = BundleImageSizes::forBundle(Bundle::bundleWithPath(vimo::test::testResources() / "viewkit"));
    // Each name is asked of both readers, and both must give the expected size or nullopt.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(images->imageSize(c.name), c.size);
        EXPECT_EQ(sizes->imageSize(c.name), c.size);
    }
}

TEST(BundleImages, TheLayoutReadsTheProgramIconSizesAsTheRendererDoes) {
    auto bundle = Bundle::bundleWithPath(vimo::test::sourceDir() / "resources/pellora");
    auto images = BundleImages::forBundle(bundle);
    auto sizes = BundleImageSizes::forBundle(bundle);
    int icons = 0;
    // Every file in the Images folder is checked under its stem, so foo.svg is asked for as "foo".
    // Each must load, and the size reader must match the renderer's intrinsic size.
    for (const auto& file : std::filesystem::directory_iterator(vimo::test::sourceDir() / "resources/pellora/Images")) {
        std::string name = file.path().stem().string();
        SCOPED_TRACE(name);
        ASSERT_NE(images->image(name), nullptr);
        EXPECT_EQ(sizes->imageSize(name), images->image(name)->intrinsicSize());
        ++icons;
    }
    // Stops an empty or missing Images folder from passing with no checks at all.
    EXPECT_GT(icons, 0);
}

TEST(SvgDocumentSize, ReadsTheRootElement) {
    struct Case {
        const char* document;
        std::optional<Size> size;
    };
    // Bare numbers and px lengths give the size directly. A percentage or a missing height hands
    // the size to the viewBox. Comments and the prolog before the root are skipped. A zero size, a
    // negative or short viewBox, a wrong root element, an unclosed tag and empty text all give
    // nullopt.
    const Case cases[] = {
        {R"(<svg width="28" height="20" viewBox="0 0 24 24"/>)", Size{28, 20}},
        {R"(<svg width='28px' height = "20.5px">)", Size{28, 20.5}},
        {R"(<svg viewBox="0,0,30,12"><rect width="5" height="5"/></svg>)", Size{30, 12}},
        // lengths that are not user units leave the viewBox to give the size
        {R"(<svg width="100%" height="100%" viewBox="0 0 30 12">)", Size{30, 12}},
        {R"(<svg width="28" viewBox="0 0 30 12">)", Size{30, 12}},
        {R"(<svg stroke-width="3" viewBox="0 0 30 12">)", Size{30, 12}},
        {"<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n<!DOCTYPE svg>\n"
         "<svg\n  width=\"16\"\n  height=\"8\">", Size{16, 8}},
        {R"(<svg width="0" height="10">)", std::nullopt},
        {R"(<svg viewBox="0 0 -4 4">)", std::nullopt},
        {R"(<svg viewBox="0 0 4">)", std::nullopt},
        {R"(<svg>)", std::nullopt},
        {R"(<svgx width="4" height="4">)", std::nullopt},
        {R"(<html><svg width="4" height="4">)", std::nullopt},
        {"this is no image", std::nullopt},
        {R"(<svg width="4" height="4)", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(svgDocumentSize(c.document), c.size);
    }
}

TEST(BundleImages, AMissingImageIsLoggedOnceWithItsName) {
    vimo::test::TempDir dir;
    vimo::test::writeFile(dir / "Images" / "broken.svg", "this is no image");
    auto images = BundleImages::forBundle(Bundle::bundleWithPath(dir.path()));
    ScopedLogCapture log;
    // Three requests for the same name must produce one log line between them.
    EXPECT_EQ(images->image("broken"), nullptr);
    EXPECT_EQ(images->imageSize("broken"), std::nullopt);
    EXPECT_EQ(images->image("broken"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"broken\""), std::string::npos);

    // A separate size reader keeps its own record, so it logs the name once more, which makes two
    // lines in total.
    auto sizes = BundleImageSizes::forBundle(Bundle::bundleWithPath(dir.path()));
    EXPECT_EQ(sizes->imageSize("broken"), std::nullopt);
    EXPECT_EQ(sizes->imageSize("broken"), std::nullopt);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[1].find("\"broken\""), std::string::npos);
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
    // Holds the PNG of each icon in turn, and each case overwrites the one before.
    vimo::test::TempDir dir;
    auto images = BundleImages::forBundle(Bundle::bundleWithPath(vimo::test::sourceDir() / "resources/pellora"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = images->image(c.name);
        ASSERT_NE(image, nullptr);
        Size size = image->intrinsicSize();
        EXPECT_GE(size.width, 20);
        EXPECT_LE(size.width, 44);
        EXPECT_GE(size.height, 20);
        EXPECT_LE(size.height, 44);

        // The surface is sized in whole pixels, so a 20.5-wide icon gets a 20-pixel-wide surface.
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
                // Any pixel with non-zero alpha counts as covered, and it counts as coloured only
                // when its red, green and blue are not all zero.
                if (p.alpha == 0) continue;
                ++covered;
                if (p.red + p.green + p.blue > 0) ++coloured;
            }
        }
        // More than a tenth of the pixels must be covered; a 24 by 24 icon has 576 pixels, so it
        // needs more than 57.
        EXPECT_GT(covered, pixels.width() * pixels.height() / 10) << "the icon is (nearly) empty";
        // A template must have no covered pixel that is not black, while an untinted icon needs
        // over half of its covered pixels coloured.
        if (c.isTemplate)
            EXPECT_EQ(coloured, 0) << "a template icon is not drawn in black alone";
        else
            EXPECT_GT(coloured, covered / 2) << "an icon drawn untinted shows in black";
    }
}

}  // namespace

#pragma once

#include "Environment.h"
#include "ImageSizeProvider.h"
#include "RenderTree.h"
#include "TextMeasurer.h"
#include "View.h"

#include <memory>

namespace platform::view {

// What the layout measures with.
struct LayoutServices {
    std::shared_ptr<const TextMeasurer> textMeasurer;
    // An image without a known size (or with no provider) lays out as 24 × 24.
    std::shared_ptr<const ImageSizeProvider> imageSizes;

    // The process-wide services, unless a program sets its own: pango text
    // measurement through the main bundle's font map, and the sizes of the
    // main bundle's SVG images.
    static LayoutServices defaults();
    static void setDefaults(LayoutServices services);
};

// Lays `view` out in a widget of `size`: the view is offered the whole size
// and centred in it. The tree's date is the environment's.
RenderTree layout(const View& view, Size size, const Environment& environment,
                  const LayoutServices& services = LayoutServices::defaults());

}  // namespace platform::view

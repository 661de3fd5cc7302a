#pragma once

#include "FontMap.h"
#include "TextMeasurer.h"

#include <memory>

namespace platform::view {

// Measures text with pango through a font map.
class PangoTextMeasurer : public TextMeasurer {
public:
    explicit PangoTextMeasurer(std::shared_ptr<const FontMap> fonts) : fonts_(std::move(fonts)) {}

    std::vector<TextLine> measure(const std::vector<MeasuredRun>& runs, std::optional<double> maxWidth) const override;

private:
    std::shared_ptr<const FontMap> fonts_;
};

}  // namespace platform::view

#pragma once

#include "FontMap.h"
#include "TextMeasurer.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform::view {

// Measures text with pango through a font map. A timeline lays out the same
// texts in every entry, so each measurement is kept by its runs, fonts and
// width and answered again from there.
class PangoTextMeasurer : public TextMeasurer {
public:
    explicit PangoTextMeasurer(std::shared_ptr<const FontMap> fonts) : fonts_(std::move(fonts)) {}

    std::vector<TextLine> measure(const std::vector<MeasuredRun>& runs, std::optional<double> maxWidth) const override;

private:
    std::vector<TextLine> measureWithPango(const std::vector<MeasuredRun>& runs, std::optional<double> maxWidth) const;

    std::shared_ptr<const FontMap> fonts_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::string, std::vector<TextLine>> measured_;
};

}  // namespace platform::view

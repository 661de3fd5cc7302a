#pragma once

#include "FontMap.h"
#include "TextMeasurer.h"

#include <memory>
#include <mutex>
#include <optional>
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
    // What a measurement depends on. The cache is searched with the caller's
    // runs and copies them only for a text it has not seen.
    struct KeyView {
        const std::vector<MeasuredRun>& runs;
        std::optional<double> maxWidth;
    };
    struct Key {
        std::vector<MeasuredRun> runs;
        std::optional<double> maxWidth;
        operator KeyView() const { return {runs, maxWidth}; }
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& key) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const;
    };

    std::vector<TextLine> measureWithPango(const std::vector<MeasuredRun>& runs, std::optional<double> maxWidth) const;

    std::shared_ptr<const FontMap> fonts_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<Key, std::vector<TextLine>, KeyHash, KeyEqual> measured_;
};

}  // namespace platform::view

#pragma once

#include "platform/viewkit/TextMeasurer.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace vimo::test {

// Measures with another measurer and counts the text it is handed, in bytes:
// the longest text of one call and the sum over all calls; and keeps the
// widths it was asked to break at.
class CountingMeasurer : public platform::view::TextMeasurer {
public:
    explicit CountingMeasurer(std::shared_ptr<const platform::view::TextMeasurer> inner) : inner_(std::move(inner)) {}

    std::vector<platform::view::TextLine> measure(const std::vector<platform::view::MeasuredRun>& runs,
                                                  std::optional<double> maxWidth) const override {
        std::size_t length = 0;
        for (const auto& run : runs)
            length += run.text.size();
        longest = std::max(longest, length);
        total += length;
        widths.push_back(maxWidth);
        return inner_->measure(runs, maxWidth);
    }

    mutable std::size_t longest = 0;
    mutable std::size_t total = 0;
    mutable std::vector<std::optional<double>> widths;

private:
    std::shared_ptr<const platform::view::TextMeasurer> inner_;
};

}  // namespace vimo::test

#pragma once

#include "platform/viewkit/Layout.h"

#include <algorithm>

namespace vimo::test {

// A font with fixed metrics, so layout answers are exact: every character
// advances half the font size, a line is 1.2 sizes high with its baseline
// 0.8 sizes down (size 10: 5 per character, lines 12 high, baseline 8).
// Lines wrap greedily at spaces and break at "\n"; a word wider than the
// width keeps a line of its own.
class FakeTextMeasurer : public platform::view::TextMeasurer {
public:
    std::vector<platform::view::TextLine> measure(const std::vector<platform::view::MeasuredRun>& runs,
                                                  std::optional<double> maxWidth) const override {
        struct Glyph {
            char c;
            double size;
        };
        std::vector<Glyph> glyphs;
        for (const auto& run : runs)
            for (char c : run.text)
                glyphs.push_back({c, run.font.size});
        double firstSize = runs.empty() ? 17 : runs.front().font.size;

        std::vector<platform::view::TextLine> lines;
        // The line is glyphs [begin, end), without the spaces it broke at.
        std::size_t begin = 0, end = 0;
        auto width = [&](std::size_t from, std::size_t to) {
            double w = 0;
            for (std::size_t k = from; k < to; ++k)
                w += glyphs[k].size / 2;
            return w;
        };
        auto finish = [&] {
            double size = begin == end ? firstSize : 0;
            for (std::size_t k = begin; k < end; ++k)
                size = std::max(size, glyphs[k].size);
            lines.push_back({width(begin, end), size * 1.2, size * 0.8, begin, end - begin});
        };
        std::size_t i = 0;
        while (true) {
            if (i == glyphs.size()) {
                finish();
                break;
            }
            if (glyphs[i].c == '\n') {
                finish();
                begin = end = ++i;
                continue;
            }
            // The next word with the spaces before it.
            std::size_t next = i;
            while (next < glyphs.size() && glyphs[next].c == ' ')
                ++next;
            while (next < glyphs.size() && glyphs[next].c != ' ' && glyphs[next].c != '\n')
                ++next;
            if (maxWidth && end > begin && width(begin, next) > *maxWidth + 1e-9) {
                finish();
                begin = i;
                while (begin < next && glyphs[begin].c == ' ')
                    ++begin;
            }
            end = next;
            i = next;
        }
        return lines;
    }
};

inline platform::view::LayoutServices fakeServices(std::map<std::string, platform::Size> imageSizes = {}) {
    return {std::make_shared<FakeTextMeasurer>(), std::make_shared<platform::view::FixedImageSizes>(imageSizes)};
}

}  // namespace vimo::test

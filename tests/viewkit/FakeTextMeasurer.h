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
        std::vector<Glyph> line;  // without trailing spaces
        auto width = [](const std::vector<Glyph>& gs) {
            double w = 0;
            for (const auto& g : gs)
                w += g.size / 2;
            return w;
        };
        auto finish = [&] {
            double size = line.empty() ? firstSize : 0;
            for (const auto& g : line)
                size = std::max(size, g.size);
            lines.push_back({width(line), size * 1.2, size * 0.8});
            line.clear();
        };
        std::size_t i = 0;
        while (i <= glyphs.size()) {
            if (i == glyphs.size()) {
                finish();
                break;
            }
            if (glyphs[i].c == '\n') {
                finish();
                ++i;
                continue;
            }
            // The next word with the spaces before it.
            std::size_t end = i;
            while (end < glyphs.size() && glyphs[end].c == ' ')
                ++end;
            while (end < glyphs.size() && glyphs[end].c != ' ' && glyphs[end].c != '\n')
                ++end;
            std::vector<Glyph> word(glyphs.begin() + i, glyphs.begin() + end);
            std::vector<Glyph> candidate = line;
            candidate.insert(candidate.end(), word.begin(), word.end());
            if (maxWidth && !line.empty() && width(candidate) > *maxWidth + 1e-9) {
                finish();
                while (!word.empty() && word.front().c == ' ')
                    word.erase(word.begin());
                line = word;
            } else {
                line = candidate;
            }
            i = end;
        }
        return lines;
    }
};

inline platform::view::LayoutServices fakeServices(std::map<std::string, platform::Size> imageSizes = {}) {
    return {std::make_shared<FakeTextMeasurer>(), std::make_shared<platform::view::FixedImageSizes>(imageSizes)};
}

}  // namespace vimo::test

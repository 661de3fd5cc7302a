/*
 * Lays out views for tests without real fonts, using a measurer whose widths follow only from
 * code-point counts and font sizes. layoutForTest passes the requested size both as the layout
 * size and as the environment's display size; nodesOfKind and joinedText then read the resulting
 * render tree.
 */
#include "tests/widgets/ViewTestSupport.h"

#include "platform/viewkit/TextMeasurer.h"

#include <memory>

namespace vimo::test {
namespace {

namespace view = platform::view;

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "é" (two bytes) counts as
// one.
size_t codePoints(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

class FixedAdvanceMeasurer : public view::TextMeasurer {
public:
    // Ignores the offered width: lines break only at newlines. Each code point advances half its
    // run's font size, so "abc" at 12 pt is 18 pt wide; height is the line's largest font size and
    // the baseline sits at 0.8 of it.
    std::vector<view::TextLine> measure(const std::vector<view::MeasuredRun>& runs,
                                        std::optional<double>) const override {
        std::vector<view::TextLine> lines(1);
        size_t offset = 0;  // of the run in the joined text
        for (const view::MeasuredRun& run : runs) {
            size_t from = 0;
            while (true) {
                size_t newline = run.text.find('\n', from);
                std::string piece = run.text.substr(from, newline == std::string::npos ? std::string::npos : newline - from);
                view::TextLine& line = lines.back();
                line.width += codePoints(piece) * run.font.size / 2;
                line.height = std::max(line.height, run.font.size);
                line.baseline = line.height * 0.8;
                // Length and start are byte counts in the text of all runs joined, not code
                // points.
                line.length += piece.size();
                if (newline == std::string::npos) break;
                lines.emplace_back();
                lines.back().start = offset + newline + 1;
                from = newline + 1;
            }
            offset += run.text.size();
        }
        return lines;
    }
};

// Depth-first, parents before children, so matches come in tree order.
void collect(const view::RenderNode& node, view::RenderNodeKind kind, std::vector<const view::RenderNode*>& out) {
    if (node.kind == kind) out.push_back(&node);
    for (const view::RenderNode& child : node.children) collect(child, kind, out);
}

}  // namespace

view::LayoutServices fixedAdvanceServices() {
    return {.textMeasurer = std::make_shared<FixedAdvanceMeasurer>(), .imageSizes = nullptr};
}

view::RenderTree layoutForTest(const view::View& view, platform::Size size) {
    view::LayoutServices services = fixedAdvanceServices();
    view::Environment environment;
    environment.setDisplaySize(size);
    return view::layout(view, size, environment, services);
}

std::vector<const view::RenderNode*> nodesOfKind(const view::RenderNode& root, view::RenderNodeKind kind) {
    std::vector<const view::RenderNode*> nodes;
    collect(root, kind, nodes);
    return nodes;
}

std::string joinedText(const view::RenderNode& node) {
    std::string text;
    for (const view::RenderTextRun& run : node.text.runs) text += run.text;
    return text;
}

}  // namespace vimo::test

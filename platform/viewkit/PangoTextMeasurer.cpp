#include "PangoTextMeasurer.h"

#include "PangoText.h"

#include <pango/pango.h>

#include <bit>
#include <cstdint>
#include <string_view>

namespace platform::view {
namespace {

// Enough for every text of the largest timeline; past it the memory is
// given back rather than grown for the life of a long-serving process.
constexpr size_t kMaxMeasured = 4096;

// Sizes and widths are told apart by their bits, as pango is handed them.
std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

void mix(std::size_t& hash, std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); }

// The calling thread's context; pango's font maps are per thread as well,
// and a context serves any number of layouts. A new measuring font map (a
// test pinning its fonts) gets a new context.
PangoContext* threadContext() {
    struct Owner {
        PangoContext* context = nullptr;
        ~Owner() {
            if (context) g_object_unref(context);
        }
    };
    thread_local Owner owner;
    PangoFontMap* current = measuringFontMap();
    if (!owner.context || pango_context_get_font_map(owner.context) != current) {
        if (owner.context) g_object_unref(owner.context);
        owner.context = createPangoContext();
    }
    return owner.context;
}

}  // namespace

std::size_t PangoTextMeasurer::KeyHash::operator()(const KeyView& key) const {
    std::size_t hash = key.maxWidth ? bitsOf(*key.maxWidth) : 1;
    for (const auto& run : key.runs) {
        mix(hash, std::hash<std::string_view>{}(run.text));
        mix(hash, std::hash<std::string_view>{}(run.font.name));
        mix(hash, bitsOf(run.font.size));
    }
    return hash;
}

bool PangoTextMeasurer::KeyEqual::operator()(const KeyView& a, const KeyView& b) const {
    if (a.maxWidth.has_value() != b.maxWidth.has_value() || (a.maxWidth && bitsOf(*a.maxWidth) != bitsOf(*b.maxWidth)))
        return false;
    return std::equal(a.runs.begin(), a.runs.end(), b.runs.begin(), b.runs.end(), [](const auto& x, const auto& y) {
        return x.text == y.text && x.font.name == y.font.name && bitsOf(x.font.size) == bitsOf(y.font.size);
    });
}

std::vector<TextLine> PangoTextMeasurer::measure(const std::vector<MeasuredRun>& runs,
                                                 std::optional<double> maxWidth) const {
    {
        std::lock_guard lock(mutex_);
        if (auto found = measured_.find(KeyView{runs, maxWidth}); found != measured_.end()) return found->second;
    }
    std::vector<TextLine> lines;
    // A text that fits on one line breaks nowhere, whatever width it is
    // given; the layout asks for its unbounded size first.
    if (maxWidth) {
        std::vector<TextLine> unbounded = measure(runs, std::nullopt);
        if (unbounded.size() == 1 && unbounded.front().width <= *maxWidth) lines = std::move(unbounded);
    }
    if (lines.empty()) lines = measureWithPango(runs, maxWidth);
    std::lock_guard lock(mutex_);
    if (measured_.size() >= kMaxMeasured) measured_.clear();
    measured_.emplace(Key{runs, maxWidth}, lines);
    return lines;
}

std::vector<TextLine> PangoTextMeasurer::measureWithPango(const std::vector<MeasuredRun>& runs,
                                                          std::optional<double> maxWidth) const {
    PangoLayout* layout = createPangoLayout(threadContext(), *fonts_, runs, maxWidth, TextAlignment::leading);
    std::vector<TextLine> lines;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        double top = double(logical.y) / PANGO_SCALE;
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        lines.push_back({double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE,
                         double(pango_layout_iter_get_baseline(iter)) / PANGO_SCALE - top,
                         static_cast<std::size_t>(line->start_index), static_cast<std::size_t>(line->length)});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
    return lines;
}

}  // namespace platform::view

#include "store/FavoriteFood.h"

#include <algorithm>
#include <string_view>

namespace vimo {

namespace {

// Absent values order before present ones.
template <class T, class Less>
int compareOptional(const std::optional<T>& a, const std::optional<T>& b, Less less) {
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    if (less(*a, *b)) return -1;
    if (less(*b, *a)) return 1;
    return 0;
}

bool servingPrecedes(const std::shared_ptr<VimoServingPresentable>& a,
                     const std::shared_ptr<VimoServingPresentable>& b) {
    int byOrder = compareOptional(a->orderID(), b->orderID(), [](const platform::Number& x, const platform::Number& y) {
        return x.doubleValue() < y.doubleValue();
    });
    if (byOrder != 0) return byOrder < 0;
    return compareOptional(a->measurementDescription(), b->measurementDescription(), std::less<std::string>()) < 0;
}

// White space: tab and the space separators of every width. Each is a whole
// UTF-8 sequence beginning with a lead byte, so a match at either end of a
// text is always a whole character.
constexpr std::string_view kSpaces[] = {" ",      "\t",     "\u00A0", "\u1680", "\u2000", "\u2001",
                                        "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007",
                                        "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000"};

size_t spaceAtStart(std::string_view text) {
    for (auto space : kSpaces)
        if (text.starts_with(space)) return space.size();
    return 0;
}

size_t spaceAtEnd(std::string_view text) {
    for (auto space : kSpaces)
        if (text.ends_with(space)) return space.size();
    return 0;
}

std::string_view trimmed(std::string_view text) {
    while (size_t n = spaceAtStart(text)) text.remove_prefix(n);
    while (size_t n = spaceAtEnd(text)) text.remove_suffix(n);
    return text;
}

// Drops `count` characters (not bytes) from the front; none left when the
// text is shorter.
std::string_view droppingCharacters(std::string_view text, int count) {
    size_t at = 0;
    for (int dropped = 0; dropped < count; ++dropped) {
        if (at >= text.size()) return {};
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(at);
}

}  // namespace

VimoServingList FavoriteFood::sortedServings() {
    if (!sortedServingsCache_ || sortedServingsCache_->empty()) {
        auto servings = VimoServingPresentable::createServingsFromJSON(servingsJSON());
        std::stable_sort(servings.begin(), servings.end(), servingPrecedes);
        sortedServingsCache_ = std::move(servings);
    }
    return *sortedServingsCache_;
}

// A description without a serving part, or with one shorter than the three
// characters of its "Per" prefix, gives "" rather than failing.
std::string FavoriteFood::descriptionServing() {
    auto description = foodDescription();
    if (!description) return "";
    std::string_view text = *description;
    text = text.substr(0, text.find('-'));
    return std::string(trimmed(droppingCharacters(text, 3)));
}

}  // namespace vimo

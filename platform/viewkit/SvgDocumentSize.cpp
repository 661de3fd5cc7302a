/*
 * Reads an SVG document's own size from the text of its root start tag alone, without a parser.
 * rootTag skips the markup before the root element and returns the inside of the "<svg" tag;
 * attribute pulls quoted values out of that tag; length and viewBoxSize turn those values into
 * numbers through leadingNumber. svgDocumentSize prefers width with height, falls back to the
 * viewBox, and rejects any size that is not positive both ways.
 */
#include "SvgDocumentSize.h"

#include <charconv>
#include <cmath>

namespace platform::view {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The root element's start tag, without "<svg" and ">"; skips the XML
// declaration, comments, processing instructions and a doctype before it.
std::optional<std::string_view> rootTag(std::string_view text) {
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::string_view rest = text.substr(at);
        // A comment may hold '>', so it is skipped to its "-->"; the search starts past "<!--" so
        // the opener's own dashes cannot close it.
        if (rest.starts_with("<!--")) {
            size_t end = text.find("-->", at + 4);
            if (end == std::string_view::npos) return std::nullopt;
            at = end + 3;
        } else if (rest.starts_with("<?") || rest.starts_with("<!")) {
            size_t end = text.find('>', at);
            if (end == std::string_view::npos) return std::nullopt;
            at = end + 1;
        } else {
            // The character after "<svg" must end the name, so "<svgx" is not taken; any other
            // first element ends the search with none.
            bool svg = rest.starts_with("<svg") && rest.size() > 4 && (isSpace(rest[4]) || rest[4] == '>' || rest[4] == '/');
            size_t end = rest.find('>');
            if (!svg || end == std::string_view::npos) return std::nullopt;
            // For `<svg width="28">` this gives ` width="28"`, which starts with the space that
            // the attribute search relies on.
            return rest.substr(4, end - 4);
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // A match counts only after whitespace, so "stroke-width" is not read as "width".
        bool starts = at > 0 && isSpace(tag[at - 1]);
        size_t after = at + name.size();
        while (after < tag.size() && isSpace(tag[after])) ++after;
        if (starts && after < tag.size() && tag[after] == '=') {
            ++after;
            while (after < tag.size() && isSpace(tag[after])) ++after;
            // An unquoted value gives none rather than searching on.
            if (after >= tag.size() || (tag[after] != '"' && tag[after] != '\'')) return std::nullopt;
            // The closing quote must match the opening one, so a value may hold the other kind.
            size_t close = tag.find(tag[after], after + 1);
            if (close == std::string_view::npos) return std::nullopt;
            return tag.substr(after + 1, close - after - 1);
        }
        at = after;
    }
    return std::nullopt;
}

// A number at the front of `s`, which loses it.
std::optional<double> leadingNumber(std::string_view& s) {
    s = trimmed(s);
    // from_chars takes no leading '+', so it is dropped here first; the finiteness check rejects
    // "inf" and "nan", which from_chars accepts.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    s.remove_prefix(static_cast<size_t>(end - s.data()));
    return value;
}

std::optional<double> length(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    std::string_view s = *text;
    auto value = leadingNumber(s);
    s = trimmed(s);
    // Only a bare number or "px" counts: "28px" gives 28, while "28pt" or "50%" gives none.
    if (!value || !(s.empty() || s == "px")) return std::nullopt;
    return value;
}

std::optional<Size> viewBoxSize(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    std::string_view s = *text;
    double numbers[4];
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            s = trimmed(s);
            // Numbers may be split by whitespace, one comma, or both; "0 0 24 24" gives 24 by 24,
            // and the origin is ignored.
            if (!s.empty() && s.front() == ',') s.remove_prefix(1);
        }
        auto value = leadingNumber(s);
        if (!value) return std::nullopt;
        numbers[i] = *value;
    }
    return Size{numbers[2], numbers[3]};
}

bool positive(const std::optional<Size>& size) { return size && size->width > 0 && size->height > 0; }

}  // namespace

std::optional<Size> svgDocumentSize(std::string_view document) {
    auto tag = rootTag(document);
    if (!tag) return std::nullopt;
    auto width = length(attribute(*tag, "width"));
    auto height = length(attribute(*tag, "height"));
    std::optional<Size> size;
    // Width without height, or either one unreadable, falls back to the viewBox.
    if (width && height) size = Size{*width, *height};
    else size = viewBoxSize(attribute(*tag, "viewBox"));
    // A zero or negative width and height do not fall back to the viewBox; the result is none.
    return positive(size) ? size : std::nullopt;
}

}  // namespace platform::view

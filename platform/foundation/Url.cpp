/*
 * Parses URL text into scheme, authority, path, query and fragment by cutting it from the end, and
 * checks each part against its RFC 3986 character set with the helpers below. The original text is
 * kept alongside the parts. fileURLWithPath and appendingPathComponent instead set the parts
 * directly and call compose() to rebuild the text, so the text and the parts must stay in step.
 * The path is stored with its %XX escapes, and path() and host() decode it on read.
 */
#include "Url.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace platform {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }
bool isPchar(char c) { return isUnreserved(c) || isSubDelim(c) || c == ':' || c == '@'; }

// Only valid after isHex has accepted c: setting bit 0x20 lowercases 'A'-'F', so both 'B' and 'b'
// give 11.
int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// True when every character is allowed by `allowed` or is part of a valid %XX escape.
template <class Allowed>
bool isEncodedRun(std::string_view text, Allowed allowed) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // A '%' needs two more characters. For "%4" at the end, i + 2 equals the size and the
            // run is rejected. A valid escape then skips its two digits.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
        } else if (!allowed(text[i])) {
            return false;
        }
    }
    return true;
}

std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A '%' that starts no valid escape is copied as it is, so "100%" decodes to "100%". Each
        // escape yields one byte, so "%C3%A9" gives two bytes.
        if (text[i] == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2])) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

template <class Keep>
std::string percentEncoded(std::string_view text, Keep keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (keep(c)) {
            out.push_back(c);
        } else {
            auto byte = static_cast<unsigned char>(c);
            // Each rejected byte becomes three characters, high nibble first: a space (0x20) gives
            // "%20". '%' itself is rejected by the path alphabet, so text that is already escaped
            // gets escaped again.
            out += {'%', kHex[byte >> 4], kHex[byte & 15]};
        }
    }
    return out;
}

bool isValidScheme(std::string_view s) {
    if (s.empty() || !isAlpha(s[0])) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; });
}

// IP-literal without its brackets: an IPv6 address (checked for its alphabet
// only) or "v" HEXDIG+ "." followed by unreserved / sub-delims / ":".
bool isValidIpLiteral(std::string_view s) {
    if (s.empty()) return false;
    if (s[0] == 'v' || s[0] == 'V') {
        size_t dot = s.find('.');
        // "dot < 2" requires at least one hex digit between "v" and ".", and the dot may not be
        // last: "v1.x" passes, while "v.x" and "v1." fail.
        if (dot == std::string_view::npos || dot < 2 || dot + 1 == s.size()) return false;
        if (!std::all_of(s.begin() + 1, s.begin() + dot, isHex)) return false;
        return std::all_of(s.begin() + dot + 1, s.end(), [](char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; });
    }
    if (s.find(':') == std::string_view::npos) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return isHex(c) || c == ':' || c == '.'; });
}

bool isValidAuthority(std::string_view a) {
    size_t at = a.find('@');
    if (at != std::string_view::npos) {
        if (!isEncodedRun(a.substr(0, at), [](char c) { return isUnreserved(c) || isSubDelim(c) || c == ':'; })) return false;
        a.remove_prefix(at + 1);
    }
    std::string_view port;
    if (!a.empty() && a[0] == '[') {
        size_t close = a.find(']');
        // After ']' only nothing or ":port" may follow, so "[::1]:8080" is accepted and "[::1]x"
        // is not.
        if (close == std::string_view::npos || !isValidIpLiteral(a.substr(1, close - 1))) return false;
        std::string_view rest = a.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') return false;
            port = rest.substr(1);
        }
    } else {
        size_t colon = a.find(':');
        if (colon != std::string_view::npos) {
            port = a.substr(colon + 1);
            a = a.substr(0, colon);
        }
        if (!isEncodedRun(a, [](char c) { return isUnreserved(c) || isSubDelim(c); })) return false;
    }
    return std::all_of(port.begin(), port.end(), isDigit);
}

bool isPathChar(char c) { return isPchar(c) || c == '/'; }
bool isQueryChar(char c) { return isPchar(c) || c == '/' || c == '?'; }

}  // namespace

std::optional<Url> Url::fromString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    Url url;
    url.text_ = std::string(text);

    std::string_view rest = text;
    // The fragment is cut off before the query, so a '?' after '#' belongs to the fragment: in
    // "a?b#c?d" the query is "b" and the fragment is "c?d".
    size_t hash = rest.find('#');
    if (hash != std::string_view::npos) {
        if (!isEncodedRun(rest.substr(hash + 1), isQueryChar)) return std::nullopt;
        url.fragment_ = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    size_t question = rest.find('?');
    if (question != std::string_view::npos) {
        if (!isEncodedRun(rest.substr(question + 1), isQueryChar)) return std::nullopt;
        url.query_ = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    // A colon before the first slash ends the scheme; a relative reference
    // cannot have one there.
    size_t colon = rest.find(':');
    // With no '/' at all, find returns npos and any colon counts: "mailto:x" gets the scheme
    // "mailto", while "a/b:c" has no scheme and is a relative path.
    if (colon != std::string_view::npos && colon < rest.find('/')) {
        if (!isValidScheme(rest.substr(0, colon))) return std::nullopt;
        url.scheme_ = std::string(rest.substr(0, colon));
        rest = rest.substr(colon + 1);
    }
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        size_t slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        if (!isValidAuthority(authority)) return std::nullopt;
        url.authority_ = std::string(authority);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    if (!isEncodedRun(rest, isPathChar)) return std::nullopt;
    url.path_ = std::string(rest);
    return url;
}

// A path that does not exist or cannot be examined is treated as a file, since is_directory then
// reports false and the error is ignored.
Url Url::fileURLWithPath(const std::filesystem::path& path) {
    std::error_code error;
    return fileURLWithPath(path, std::filesystem::is_directory(path, error));
}

Url Url::fileURLWithPath(const std::filesystem::path& path, bool isDirectory) {
    std::error_code error;
    std::filesystem::path absolute = path.is_absolute() ? path : std::filesystem::absolute(path, error);
    if (error) absolute = std::filesystem::path("/") / path;
    // lexically_normal removes "." and ".." without touching the disk, so "/tmp/./a/../b" gives
    // "/tmp/b". A directory then gets a trailing slash; anything else loses one, except the root
    // "/".
    std::string text = absolute.lexically_normal().string();
    if (isDirectory && !text.ends_with('/')) text += '/';
    if (!isDirectory && text.size() > 1 && text.ends_with('/')) text.pop_back();
    Url url;
    url.scheme_ = "file";
    url.authority_ = "";
    url.path_ = percentEncoded(text, isPathChar);
    url.compose();
    return url;
}

std::string Url::percentEncodedPathSegment(std::string_view segment) {
    return percentEncoded(segment, isUnreserved);
}

std::optional<std::string> Url::host() const {
    if (!authority_) return std::nullopt;
    std::string_view a = *authority_;
    size_t at = a.find('@');
    if (at != std::string_view::npos) a.remove_prefix(at + 1);
    if (!a.empty() && a[0] == '[') {
        a = a.substr(1, a.find(']') - 1);
    } else {
        a = a.substr(0, a.find(':'));
    }
    if (a.empty()) return std::nullopt;
    return percentDecoded(a);
}

std::string Url::path() const {
    std::string decoded = percentDecoded(path_);
    if (decoded.size() > 1 && decoded.ends_with('/')) decoded.pop_back();
    return decoded;
}

bool Url::isFileURL() const {
    // The scheme may be in any case, so "FILE" counts as a file URL. Checking the size first skips
    // the copy for other schemes.
    if (!scheme_ || scheme_->size() != 4) return false;
    std::string lower = *scheme_;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "file";
}

Url Url::appendingPathComponent(std::string_view component) const {
    if (component.empty()) return *this;
    Url url = *this;
    if (!url.path_.empty() && !url.path_.ends_with('/')) url.path_ += '/';
    if (url.path_.empty() && url.authority_) url.path_ = "/";
    while (component.starts_with('/') && url.path_.ends_with('/')) component.remove_prefix(1);
    // Slashes in the component are kept as separators, but '%' is encoded: "50%" is appended as
    // "50%25".
    url.path_ += percentEncoded(component, isPathChar);
    url.compose();
    return url;
}

// Parts are written in RFC 3986 order. An absent part adds nothing, while a present but empty part
// still adds its delimiter, as the empty authority of a file URL adds "//".
void Url::compose() {
    text_.clear();
    if (scheme_) text_ += *scheme_ + ":";
    if (authority_) text_ += "//" + *authority_;
    text_ += path_;
    if (query_) text_ += "?" + *query_;
    if (fragment_) text_ += "#" + *fragment_;
}

}  // namespace platform

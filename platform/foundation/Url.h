#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A URL with the syntax of RFC 3986 (https://www.rfc-editor.org/rfc/rfc3986):
// an absolute URI such as "myapp://widget/water/add/0" or a relative reference.
// The text is kept as given; the parts are read from it.
class Url {
public:
    // None when the text is empty or no URL: spaces, characters outside the
    // URL alphabet, a bad %XX escape, a bad scheme, host or port.
    static std::optional<Url> fromString(std::string_view text);
    // "file:///tmp/a%20b/"; a relative path is taken from the current folder and
    // an existing folder gets the trailing slash.
    static Url fileURLWithPath(const std::filesystem::path& path);
    static Url fileURLWithPath(const std::filesystem::path& path, bool isDirectory);

    // One path segment with everything but the unreserved characters
    // (letters, digits, "-", ".", "_", "~") as %XX: "a b/c" gives "a%20b%2Fc".
    static std::string percentEncodedPathSegment(std::string_view segment);

    const std::string& absoluteString() const { return text_; }
    const std::optional<std::string>& scheme() const { return scheme_; }
    // Without user, port and brackets, %XX decoded; none without an authority or with an empty host.
    std::optional<std::string> host() const;
    // %XX decoded, without a trailing slash unless it is the root: "/water/add/0".
    std::string path() const;
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }
    bool isFileURL() const;

    // The URL with one more path segment, joined by a single "/"; slashes in the
    // component separate further segments, other characters outside a path
    // segment's alphabet are %XX encoded.
    Url appendingPathComponent(std::string_view component) const;

    friend bool operator==(const Url& a, const Url& b) { return a.text_ == b.text_; }

private:
    Url() = default;
    void compose();

    std::string text_;
    std::optional<std::string> scheme_;
    std::optional<std::string> authority_;
    std::string path_;  // as written, %XX escapes kept
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

}  // namespace platform

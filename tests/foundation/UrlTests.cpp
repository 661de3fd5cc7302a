/*
 * Tests Url parsing and building. fromString accepts only text in URL syntax and returns it
 * unchanged from absoluteString. The accessors give the scheme, the host and a decoded path, plus
 * the query and fragment. fileURLWithPath builds escaped file URLs, appendingPathComponent inserts
 * one escaped segment ahead of any query and fragment, and percentEncodedPathSegment produces
 * segments that decode back through a parsed link.
 */
#include "platform/foundation/Url.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using platform::Url;

TEST(Url, AcceptsOnlyUrlSyntax) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"myapp://widget/water/add/0", true},
        {"myapp://widget/fasting/", true},
        {"myapp://widget/recent/add/", true},
        {"myapp://widget/favorite/add/E621E1F8-C36C-495A-93FC-0C247A3E6E5F", true},
        {"https://user:pw@example.com:8080/a/b%20c?x=1&y=/?#frag/?", true},
        {"file:///tmp/a%20b", true},
        {"mailto:someone@example.com", true},
        {"urn:isbn:0451450523", true},
        {"http://[::1]:80/", true},
        {"http://[v1.fe80::a+en1]/", true},
        {"x+y.z-1:rest", true},
        {"relative/path:with-colon", true},
        {"/absolute/path", true},
        {"?query-only", true},
        {"", false},
        {"myapp://widget/recent/add/a b", false},
        {"my app://widget", false},
        {"1app://widget", false},
        {"://widget/recent/add/x", false},
        {"http://exa mple.com/", false},
        {"http://host:port/", false},
        {"http://[::1/", false},
        {"http://[zz::1]/", false},
        {"http://a@b@c/", false},
        {"a%2", false},
        {"a%zz", false},
        {"http://host/\xc3\xa4", false},
        {"myapp://widget/<x>", false},
        {"myapp://widget/{x}", false},
        {"a|b", false},
        {"a\\b", false},
        {"q?\"x\"", false},
        {"a#b#c", false},
        {"line\nbreak", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = Url::fromString(c.text);
        EXPECT_EQ(url.has_value(), c.valid);
        if (url) {
            // Accepted text comes back exactly as given, with no normalisation.
            EXPECT_EQ(url->absoluteString(), c.text);
        }
    }
}

// The path loses a trailing slash but keeps a lone "/". Escapes in host and path are decoded, so
// %41 becomes A with its case kept, and user and port are left out of the host. An empty fragment
// is "" while a missing one is none.
TEST(Url, ReadsItsParts) {
    struct Case {
        const char* text;
        std::optional<std::string> scheme;
        std::optional<std::string> host;
        std::string path;
        std::optional<std::string> query;
        std::optional<std::string> fragment;
    } cases[] = {
        {"myapp://widget/water/add/0", "myapp", "widget", "/water/add/0", {}, {}},
        {"myapp://widget/fasting/", "myapp", "widget", "/fasting", {}, {}},
        {"myapp://widget", "myapp", "widget", "", {}, {}},
        {"https://u@Ex%41mple.com:8080/a%20b/?x=1#top", "https", "ExAmple.com", "/a b", "x=1", "top"},
        {"http://[::1]:80", "http", "::1", "", {}, {}},
        {"file:///", "file", {}, "/", {}, {}},
        {"mailto:a@b", "mailto", {}, "a@b", {}, {}},
        {"dir/file?q#", {}, {}, "dir/file", "q", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = Url::fromString(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->scheme(), c.scheme);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->path(), c.path);
        EXPECT_EQ(url->query(), c.query);
        EXPECT_EQ(url->fragment(), c.fragment);
    }
}

TEST(Url, FileUrlsAndAppendedComponents) {
    vimo::test::TempDir dir;
    // A folder that exists gets a trailing slash in absoluteString but not in path().
    auto folder = Url::fileURLWithPath(dir.path());
    EXPECT_EQ(folder.absoluteString(), "file://" + dir.path().string() + "/");
    EXPECT_TRUE(folder.isFileURL());
    EXPECT_EQ(folder.path(), dir.path().string());

    // Space becomes %20 and % becomes %25; path() decodes them back. The second argument forces
    // whether a trailing slash is present.
    auto file = Url::fileURLWithPath("/no such/a%b.plist");
    EXPECT_EQ(file.absoluteString(), "file:///no%20such/a%25b.plist");
    EXPECT_EQ(file.path(), "/no such/a%b.plist");
    EXPECT_EQ(Url::fileURLWithPath("/x/", false).absoluteString(), "file:///x");
    EXPECT_EQ(Url::fileURLWithPath("/x", true).absoluteString(), "file:///x/");

    struct Case {
        const char* base;
        const char* component;
        const char* expected;
    } cases[] = {
        {"file:///r/g/", "Settings.plist", "file:///r/g/Settings.plist"},
        {"file:///r/g", "Documents/Backup", "file:///r/g/Documents/Backup"},
        {"file:///r/g/", "/lead", "file:///r/g/lead"},
        {"file:///r/g", "x y#?", "file:///r/g/x%20y%23%3F"},
        {"myapp://widget", "water", "myapp://widget/water"},
        {"myapp://w/a?x=1#f", "b", "myapp://w/a/b?x=1#f"},
        {"myapp://w/a", "", "myapp://w/a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.component);
        EXPECT_EQ(Url::fromString(c.base)->appendingPathComponent(c.component).absoluteString(), c.expected);
    }
}

// Only ASCII letters, digits and - . _ ~ survive. All other bytes, sub-delimiters and : @
// included, become %XX in upper-case hex; multi-byte UTF-8 is escaped byte by byte.
TEST(Url, PercentEncodesOnePathSegment) {
    struct Case {
        const char* segment;
        const char* encoded;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
        {"100%", "100%25"},
        {"\xc3\xa4\xf0\x9f\x8d\x8e", "%C3%A4%F0%9F%8D%8E"},
        {"!$&'()*+,;=:@", "%21%24%26%27%28%29%2A%2B%2C%3B%3D%3A%40"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segment);
        std::string encoded = Url::percentEncodedPathSegment(c.segment);
        EXPECT_EQ(encoded, c.encoded);
        // An empty segment would leave the link ending in "add/", whose path drops the slash and
        // would not equal "/recent/add/".
        if (encoded.empty()) continue;
        // An encoded segment always makes a valid link that decodes back.
        auto link = Url::fromString("myapp://widget/recent/add/" + encoded);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->path(), std::string("/recent/add/") + c.segment);
    }
}

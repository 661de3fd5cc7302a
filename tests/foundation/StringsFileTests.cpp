/*
 * Tests StringsFile, which reads key/value tables into a map plus an optional error message. parse
 * reads UTF-8, UTF-16 led by a byte-order mark, or a property list dictionary. It decodes escapes,
 * bare words, comments and braces. On a syntax error it keeps the entries read before it and
 * reports "line N: ...". readFile runs a path through the same parser and reports missing files
 * and pipes as errors.
 */
#include "platform/foundation/StringsFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

using platform::StringsFile;

namespace {

// UTF-8 to UTF-16 bytes with a byte-order mark, as translation tools write tables.
std::string utf16WithMark(const std::string& utf8, bool bigEndian) {
    // The byte-order mark is written in the chosen order first: FE FF for big-endian, FF FE for
    // little-endian.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    auto put = [&](unsigned unit) {
        char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length and its payload bits, and the input is assumed
        // to be valid UTF-8. For "é" (C3 A9) the length is 2 and cp is 0x03 << 6 | 0x29 = 0xE9.
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (size_t k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        // Code points above U+FFFF become a surrogate pair. For U+1F600, 0xF600 >> 10 = 0x3D gives
        // 0xD83D, and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
        if (cp >= 0x10000) {
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

}  // namespace

TEST(StringsFile, ReadsEscapesWordsAndComments) {
    struct Case {
        const char* file;
        const char* value;  // of the key "k"
    } cases[] = {
        {R"("k" = "a\"b";)", "a\"b"},
        {R"("k" = "back\\slash";)", "back\\slash"},
        {R"("k" = "l1\nl2\tt\r";)", "l1\nl2\tt\r"},
        {R"("k" = "it\'s";)", "it's"},
        {R"("k" = "\U00e9\u20AC";)", "é€"},
        {R"("k" = "\UD83D\UDE00";)", "😀"},
        {R"("k" = "\UD83Dx";)", "\uFFFDx"},
        {R"("k" = "\UDE00";)", "\uFFFD"},
        {R"("k" = "\101\60";)", "A0"},
        {R"("k" = "\U";)", "U"},
        {"\"k\" = \"two\nlines\";", "two\nlines"},
        {"\"k\" = \"é raw\";", "é raw"},
        {"k = value;", "value"},
        {"\"k\" = value.with-dots_and/slash:1$;", "value.with-dots_and/slash:1$"},
        {"\"k\";", "k"},
        {"{ \"k\" = \"braced\"; }", "braced"},
        {"/* a */ \"k\" /* b */ = // c\n \"v\"; // d", "v"},
        {"// \"k\" = \"commented\";\n\"k\" = \"live\";", "live"},
        {"\"k\" = \"first\";\n\"k\" = \"last\";", "last"},
        {"\xEF\xBB\xBF\"k\" = \"after a mark\";", "after a mark"},
        {"\"k\" = \"\xFF bad\";", "\uFFFD bad"},
    };
    // \U takes four hex digits, a pair of surrogate escapes joins into one character, and a lone
    // half becomes U+FFFD. Digits after a backslash are octal, so \101 is 65 ("A") and \60 is 48
    // ("0"). A key alone maps to itself, and a repeated key keeps its last value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        StringsFile::Result result = StringsFile::parse(c.file);
        // The message is built only when the expectation fails, that is when an error is present,
        // so the empty optional is never dereferenced.
        EXPECT_FALSE(result.error) << *result.error;
        ASSERT_EQ(result.entries.count("k"), 1u);
        EXPECT_EQ(result.entries.at("k"), c.value);
    }
}

TEST(StringsFile, ReadsUtf16InBothByteOrders) {
    const std::string text = "/* comment */\n\"greeting\" = \"Grüße 😀\";\n\"escaped\" = \"\\U00fc\";\n";
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        StringsFile::Result result = StringsFile::parse(utf16WithMark(text, bigEndian));
        EXPECT_FALSE(result.error);
        EXPECT_EQ(result.entries, (std::map<std::string, std::string>{{"greeting", "Grüße 😀"}, {"escaped", "ü"}}));
    }
    // Half a code unit at the end is damage, not a reason to fail.
    std::string truncated = utf16WithMark("\"a\" = \"1\";", false) + "\x41";
    EXPECT_EQ(StringsFile::parse(truncated).entries.at("a"), "1");
    // An unpaired surrogate in the file itself becomes U+FFFD.
    std::string lone = utf16WithMark("\"a\" = \"", false) + std::string("\x00\xD8", 2) + utf16WithMark("\";", false).substr(2);
    EXPECT_EQ(StringsFile::parse(lone).entries.at("a"), "\uFFFD");
}

TEST(StringsFile, MalformedTablesKeepTheEntriesBeforeTheError) {
    using Entries = std::map<std::string, std::string>;
    struct Case {
        const char* file;
        Entries entries;
        const char* error;  // nullptr when the file is fine
    } cases[] = {
        {"\"a\" = \"1\";\n\"b\" = \"2\"", {{"a", "1"}}, "line 2: expected ';'"},
        {"\"a\" = \"1\";\n\"b\" = \"open\n\n", {{"a", "1"}}, "line 2: unclosed quotation mark"},
        {"\"a\" = \"1\"; /* open", {{"a", "1"}}, "line 1: unclosed comment"},
        {"= \"x\";", {}, "line 1: expected a text"},
        {"\"a\" \"b\";", {}, "line 1: expected '='"},
        {"\"a\" = ;", {}, "line 1: expected a text"},
        {"{ \"a\" = \"1\";", {{"a", "1"}}, "line 1: missing '}'"},
        {"{ } trailing", {}, "line 1: text after '}'"},
        {"\"a\" = \"1\\", {}, "line 1: unclosed quotation mark"},
        {"", {}, nullptr},
        {"  /* only a comment */  ", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        StringsFile::Result result = StringsFile::parse(c.file);
        EXPECT_EQ(result.entries, c.entries);
        // value_or("none") makes a missing error fail the comparison instead of throwing.
        if (c.error) EXPECT_EQ(result.error.value_or("none"), c.error);
        else EXPECT_FALSE(result.error);
    }
}

TEST(StringsFile, ReadsPropertyListTablesAndMissingFiles) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>k</key><string>from xml</string><key>n</key><integer>3</integer></dict></plist>)";
    StringsFile::Result result = StringsFile::parse(xml);
    EXPECT_FALSE(result.error);
    // Only string values become entries, so the integer under "n" is dropped. A property list
    // whose root is not a dictionary is an error.
    EXPECT_EQ(result.entries, (std::map<std::string, std::string>{{"k", "from xml"}}));
    EXPECT_TRUE(StringsFile::parse("<plist version=\"1.0\"><array/></plist>").error);

    vimo::test::TempDir dir;
    vimo::test::writeFile(dir / "T.strings", "\"k\" = \"on disk\";");
    EXPECT_EQ(StringsFile::readFile(dir / "T.strings").entries.at("k"), "on disk");
    StringsFile::Result missing = StringsFile::readFile(dir / "Missing.strings");
    EXPECT_TRUE(missing.entries.empty());
    EXPECT_TRUE(missing.error);
    // A pipe in a table's place is refused at once rather than waited on for a writer.
    ASSERT_EQ(mkfifo((dir / "Pipe.strings").c_str(), 0600), 0);
    StringsFile::Result pipe = StringsFile::readFile(dir / "Pipe.strings");
    EXPECT_TRUE(pipe.entries.empty());
    EXPECT_TRUE(pipe.error);
}

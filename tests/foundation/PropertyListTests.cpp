/*
 * Tests PropertyList parsing and serializing in XML and binary form, plus its file helpers. Round
 * trips are compared through dump, which spells each kind out. Hand-built XML texts and binary
 * bytes decide which malformed, truncated, cyclic or oversized documents give no value. serialize
 * is checked to refuse values that no document can hold. binaryDocument assembles binary cases
 * from raw object bytes, so each test supplies only its objects.
 */
#include "platform/foundation/PropertyList.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using platform::Array;
using platform::Data;
using platform::Date;
using platform::Dictionary;
using platform::Number;
using platform::PropertyList;
using platform::Value;

namespace {

// Value equality is numeric (1 == 1.0 == YES); this spells the kinds out so a
// Boolean that came back as an integer shows.
std::string dump(const Value& value) {
    switch (value.type()) {
    case Value::Type::Null: return "null";
    case Value::Type::Number: {
        Number n = *value.number();
        if (n.isBoolean()) return n.boolValue() ? "YES" : "NO";
        if (n.isInteger()) return "i" + std::to_string(n.integerValue());
        char buffer[40];
        // %.17g prints enough significant digits for any double to read back to the same value, so
        // a real that changed in its last bit shows in the comparison.
        std::snprintf(buffer, sizeof buffer, "r%.17g", n.doubleValue());
        return buffer;
    }
    case Value::Type::String: return "'" + *value.string() + "'";
    case Value::Type::Date: {
        char buffer[40];
        // Dates use the same 17 digits, so a date that lost precision shows.
        std::snprintf(buffer, sizeof buffer, "date%.17g", value.date()->timeIntervalSinceReferenceDate());
        return buffer;
    }
    case Value::Type::Data: {
        std::string out = "<";
        // Each byte is printed as an unsigned decimal followed by a comma, so Data{0, 1, 2, 255}
        // becomes "<0,1,2,255,>".
        for (uint8_t b : *value.data()) out += std::to_string(b) + ",";
        return out + ">";
    }
    case Value::Type::Array: {
        std::string out = "[";
        for (const Value& item : *value.array()) out += dump(item) + ",";
        return out + "]";
    }
    case Value::Type::Dictionary: {
        std::string out = "{";
        for (const auto& [key, item] : *value.dictionary()) out += key + "=" + dump(item) + ",";
        return out + "}";
    }
    }
    // Reached only if type() returns a kind that none of the cases names.
    return "?";
}

std::string xml(const std::string& body) {
    // Wraps a body in the XML declaration and the plist root, so cases list only their elements.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

// Copies the bytes into a string so they can be searched and compared as text.
std::string text(const Data& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every type, with the values at the edges of each that a document must keep.
Value everyType() {
    // The entries cover the 64-bit integer limits and the smallest positive double. They also
    // cover text with XML-special characters and one character outside the Basic Multilingual
    // Plane, a negative date, empty text and data, nested containers and an empty key.
    return Dictionary{
        {"yes", true},
        {"no", false},
        {"integer", 42},
        {"negative", -7},
        {"int64Max", Number(std::numeric_limits<long long>::max())},
        {"int64Min", Number(std::numeric_limits<long long>::min())},
        {"real", 25.5},
        {"wholeReal", 2475.0},
        {"smallestReal", 5e-324},
        {"text", "caf\u00e9 <&> \"quoted\" \U0001F34E"},
        {"emptyText", ""},
        {"date", Date(762856200)},
        {"dateBefore2001", Date(-347155200)},
        {"data", Data{0, 1, 2, 255}},
        {"emptyData", Data{}},
        {"array", Array{1, "two", Array{}, Dictionary{}}},
        {"nested", Dictionary{{"inner", Array{Dictionary{{"deep", 1.5}}}}}},
        {"", "empty key"},
    };
}

// An object reference or offset of `width` bytes, big-endian.
std::string bigEndian(uint64_t value, int width) {
    std::string out;
    // The most significant byte comes first, and only the low `width` bytes are kept:
    // bigEndian(258, 2) is the bytes 0x01, 0x02, while bigEndian(258, 1) is just 0x02.
    for (int i = width - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i));
    return out;
}

// A binary document of the given objects, object 0 at the top, with four-byte
// offsets and `refSize`-byte object references.
std::string binaryDocument(const std::vector<std::string>& objects, int refSize = 1) {
    std::string doc = "bplist00";
    std::string table;
    for (const auto& object : objects) {
        // Each object's offset is the document length before it is appended, counting the 8-byte
        // magic. For two 2-byte objects the table holds 8 and 10.
        table += bigEndian(doc.size(), 4);
        doc += object;
    }
    // The trailer is 6 zero bytes, the offset width 4 and the reference width. Then come three
    // 8-byte numbers: the object count, the top object index 0, and where the offset table starts
    // (12 in the example above).
    std::string trailer(6, '\0');
    trailer += static_cast<char>(4);
    trailer += static_cast<char>(refSize);
    trailer += bigEndian(objects.size(), 8) + bigEndian(0, 8) + bigEndian(doc.size(), 8);
    return doc + table + trailer;
}

}  // namespace

TEST(PropertyList, RoundTripsEveryTypeInBothFormats) {
    for (auto format : {PropertyList::Format::XML, PropertyList::Format::Binary}) {
        SCOPED_TRACE(format == PropertyList::Format::XML ? "XML" : "binary");
        auto bytes = PropertyList::serialize(everyType(), format);
        ASSERT_TRUE(bytes);
        // Only binary output starts with the magic "bplist00", so this also shows that the format
        // argument was honoured.
        EXPECT_EQ(text(*bytes).starts_with("bplist00"), format == PropertyList::Format::Binary);
        auto back = PropertyList::parse(*bytes);
        ASSERT_TRUE(back);
        // Dumps are compared rather than Values because Value equality treats YES, 1 and 1.0 as
        // equal.
        EXPECT_EQ(dump(*back), dump(everyType()));
    }
}

TEST(PropertyList, BinaryKeepsDatesExactlyAndBeyond32BitSeconds) {
    // Covers a fractional time, a negative one, and the distant future and past, whose second
    // counts go beyond 32 bits. Each must come back as the very same double.
    const double cases[] = {774230400.123456789, -0.25, Date::distantFuture().timeIntervalSinceReferenceDate(),
                            Date::distantPast().timeIntervalSinceReferenceDate()};
    for (double seconds : cases) {
        SCOPED_TRACE(seconds);
        auto back = PropertyList::parse(*PropertyList::serialize(Value(Date(seconds)), PropertyList::Format::Binary));
        ASSERT_TRUE(back && back->date());
        EXPECT_EQ(back->date()->timeIntervalSinceReferenceDate(), seconds);
    }
}

TEST(PropertyList, ReadsAHandWrittenXmlDocument) {
    auto value = PropertyList::parse(xml(R"(<dict>
        <key>goalNetCarbs</key><real>25.5</real>
        <key>energyUnits</key><integer>2</integer>
        <key>weightInDate</key><date>2024-03-05T08:30:00Z</date>
        <key>dislikedFoods</key><array><integer>1</integer><integer>-1</integer></array>
        <key>huge</key><integer>18446744073709551615</integer>
        <key>name</key><string>Ann &amp; Bo</string>
        <key>photo</key><data>AAEC/w==</data>
        <key>flag</key><true/>
    </dict>)"));
    ASSERT_TRUE(value);
    EXPECT_EQ(dump(*value->find("goalNetCarbs")), "r25.5");
    EXPECT_EQ(dump(*value->find("energyUnits")), "i2");
    EXPECT_EQ(value->find("weightInDate")->date(), Date::fromISO8601("2024-03-05T08:30:00Z"));
    EXPECT_EQ(dump(*value->find("dislikedFoods")), "[i1,i-1,]");
    // The value exceeds the signed 64-bit range, so it is kept as an unsigned number with its
    // exact digits.
    EXPECT_TRUE(value->find("huge")->number()->isUnsignedBeyondSigned());
    EXPECT_EQ(value->find("huge")->number()->stringValue(), "18446744073709551615");
    EXPECT_EQ(*value->find("name")->string(), "Ann & Bo");
    EXPECT_EQ(dump(*value->find("photo")), "<0,1,2,255,>");
    EXPECT_EQ(dump(*value->find("flag")), "YES");
}

TEST(PropertyList, CorruptOrTruncatedDocumentsGiveNone) {
    const std::string binary = text(*PropertyList::serialize(everyType(), PropertyList::Format::Binary));
    // Every proper prefix of a valid binary document, down to the empty string, must give no value
    // rather than a partial one.
    for (size_t length = 0; length < binary.size(); ++length) {
        SCOPED_TRACE("binary cut at " + std::to_string(length));
        EXPECT_FALSE(PropertyList::parse(binary.substr(0, length)));
    }
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"plain text", "hello, not a property list"},
        {"JSON", R"({"a": 1})"},
        {"magic only", "bplist00"},
        {"magic and garbage", "bplist00" + std::string(40, '\xff')},
        {"unclosed XML", xml("<dict><key>a</key><integer>1</integer>").substr(0, 60)},
        {"XML without a root value", xml("")},
        // Nesting far deeper than any real document must not exhaust the stack.
        {"deep nesting", xml([] {
             std::string s;
             for (int i = 0; i < 100000; ++i) s += "<array>";
             for (int i = 0; i < 100000; ++i) s += "</array>";
             return s;
         }())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PropertyList::parse(c.bytes));
    }
    // A damaged byte anywhere may give a value or none, but must not crash.
    for (size_t i = 8; i < binary.size(); ++i) {
        // Starting at byte 8 keeps the magic intact, so each damaged copy still reaches the binary
        // reader.
        std::string damaged = binary;
        // XOR with 0xA5 flips four bits, so every visited byte changes whatever its value. The
        // parse result is ignored because either outcome is allowed.
        damaged[i] = static_cast<char>(damaged[i] ^ 0xA5);
        (void)PropertyList::parse(damaged);
    }
}

// libplist reads the longest prefix of a number it can, and a date it cannot
// read as some other date; a document that holds one is no property list.
TEST(PropertyList, MalformedScalarTextsMakeTheDocumentInvalid) {
    struct Case {
        const char* element;
        bool valid;
    } cases[] = {
        {"<integer>12</integer>", true},
        {"<integer> -7\n</integer>", true},
        {"<integer>+0</integer>", true},
        {"<integer>0x1F</integer>", true},
        {"<integer>-9223372036854775808</integer>", true},
        {"<integer>18446744073709551615</integer>", true},
        {"<real>2.5</real>", true},
        {"<real>-.5e-3</real>", true},
        {"<real>7</real>", true},
        {"<real>nan</real>", true},
        {"<real>+infinity</real>", true},
        {"<real>-INF</real>", true},
        {"<date>2024-02-29T23:59:59Z</date>", true},
        {"<true/>", true},
        {"<false></false>", true},
        {"<!-- <integer>abc</integer> --><string>x</string>", true},
        {"<string><![CDATA[<integer>abc</integer>]]></string>", true},
        {"<integer>abc</integer>", false},
        {"<integer>12abc</integer>", false},
        {"<integer>1 2</integer>", false},
        {"<integer>010</integer>", false},
        {"<integer></integer>", false},
        {"<integer/>", false},
        {"<integer>2.5</integer>", false},
        {"<integer>18446744073709551616</integer>", false},
        {"<integer>-9223372036854775809</integer>", false},
        {"<integer>0x</integer>", false},
        {"<integer>&#49;</integer>", false},
        {"<integer><!-- 1 -->1</integer>", false},
        {"<real>2,5</real>", false},
        {"<real>1,5e3</real>", false},
        {"<real>1e</real>", false},
        {"<real>.</real>", false},
        {"<real>0x1p3</real>", false},
        {"<real>nanx</real>", false},
        {"<real/>", false},
        {"<date>garbage</date>", false},
        {"<date>2024-02-30T00:00:00Z</date>", false},
        {"<date>2023-02-29T00:00:00Z</date>", false},
        {"<date>2024-13-01T00:00:00Z</date>", false},
        {"<date>2024-01-01T24:00:00Z</date>", false},
        {"<date>2024-01-01T00:00:00.5Z</date>", false},
        {"<date>2024-01-01T00:00:00</date>", false},
        {"<date/>", false},
        {"<true>no</true>", false},
        {"<false>1</false>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        // Each element is the only item of an array in a full document, so one bad scalar must
        // reject the whole document rather than be skipped or read as a prefix.
        EXPECT_EQ(PropertyList::parse(xml(std::string("<array>") + c.element + "</array>")).has_value(), c.valid);
    }
}

TEST(PropertyList, BinaryScalarsThatHoldNoValueMakeTheDocumentInvalid) {
    const std::string zeros(8, '\0');
    struct Case {
        const char* name;
        std::string object;
        bool readable;
    } cases[] = {
        {"16-byte integer within 64 bits", "\x14" + zeros + bigEndian(18446744073709551615u, 8), true},
        {"16-byte integer beyond 64 bits", "\x14" + bigEndian(1, 8) + bigEndian(1, 8), false},
        {"date", "\x33" + bigEndian(0x41C0000000000000u, 8), true},
        {"date that is no number", "\x33" + bigEndian(0x7FF8000000000000u, 8), false},
        {"date that is infinite", "\x33" + bigEndian(0x7FF0000000000000u, 8), false},
        {"real that is no number", "\x23" + bigEndian(0x7FF8000000000000u, 8), true},
        {"null", std::string(1, '\0'), false},
        {"real of two bytes", "\x21\x3f\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Object 0 is a one-item array referring to object 1, the shape the arrays helper below
        // builds with one reference. Each case's object is therefore read as a contained value.
        EXPECT_EQ(PropertyList::parse(binaryDocument({"\xA1\x01", c.object})).has_value(), c.readable);
    }
}

TEST(PropertyList, IntegersBeyondTheSignedRangeWriteBackExactly) {
    for (auto format : {PropertyList::Format::XML, PropertyList::Format::Binary}) {
        // 9223372036854775808 is one more than the largest signed 64-bit integer, and
        // 18446744073709551615 is the largest unsigned one. These are the two ends of the range
        // that only an unsigned Number holds.
        for (uint64_t n : {uint64_t{9223372036854775808u}, uint64_t{18446744073709551615u}}) {
            SCOPED_TRACE(std::to_string(n));
            Value value(Dictionary{{"id", Value(Number::unsignedInteger(n))}, {"small", Value(-1)}});
            auto back = PropertyList::parse(*PropertyList::serialize(value, format));
            ASSERT_TRUE(back);
            EXPECT_EQ(back->find("id")->number()->stringValue(), std::to_string(n));
            EXPECT_EQ(dump(*back->find("small")), "i-1");
            // The whole value must also compare equal, with the -1 beside it still read as signed.
            EXPECT_EQ(*back, value);
        }
    }
    // A number read from XML text, not built with unsignedInteger, must also write back its exact
    // digits. The default format here writes XML, as the search for the element shows.
    auto read = PropertyList::parse(xml("<integer>18446744073709551615</integer>"));
    EXPECT_NE(text(*PropertyList::serialize(*read)).find("<integer>18446744073709551615</integer>"),
              std::string::npos);
}

// Found by fuzzing: libplist aborts the process when handing out a key that
// held U+0000 in UTF-16 form, and its binary writer garbles texts that are no
// UTF-8, so a text read from one file was changed when written to another.
TEST(PropertyList, ReadsOddBinaryTextsSafely) {
    const std::string one = "\x10\x01";
    struct Case {
        const char* name;
        std::vector<std::string> objects;
        std::optional<std::string> expected;  // dump of the value; none: refused
    } cases[] = {
        {"UTF-16 key with U+0000", {"\xD1\x01\x02", std::string("\x62\x00k\x00\x00", 5), one}, std::nullopt},
        {"UTF-16 key with U+0000 first", {"\xD1\x01\x02", std::string("\x61\x00\x00", 3), one}, std::nullopt},
        {"UTF-16 key", {"\xD1\x01\x02", std::string("\x62\x00k\x00\xE9", 5), one}, "{k\u00e9=i1,}"},
        {"UTF-16 text with U+0000", {"\xD1\x01\x02", "\x51k", std::string("\x62\x00t\x00\x00", 5)},
         std::string("{k='t\0',}", 9)},
        {"ASCII text with high bytes", {"\x53" "a\xE0z"}, "'a\uFFFDz'"},
        {"ASCII key with high bytes", {"\xD1\x01\x02", "\x52\xFF\x41", one}, "{\uFFFDA=i1,}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These documents use one-byte references, so objects are numbered 0, 1 and 2 as the byte
        // strings list them.
        auto value = PropertyList::parse(binaryDocument(c.objects));
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (!value) continue;
        EXPECT_EQ(dump(*value), *c.expected);
        auto bytes = PropertyList::serialize(*value, PropertyList::Format::Binary);
        // serialize refuses a text holding NUL (see RefusesValuesADocumentCannotHold), so such
        // cases stop after checking the value that was read.
        if (c.expected->find('\0') != std::string::npos) continue;  // a NUL in a text cannot be written
        ASSERT_TRUE(bytes);
        auto back = PropertyList::parse(*bytes);
        ASSERT_TRUE(back);
        EXPECT_EQ(dump(*back), *c.expected);
    }
}

// Found by fuzzing: libplist reads binary documents recursively and copies an
// object once per reference, so a small document could overflow the stack or
// expand exponentially.
TEST(PropertyList, RefusesBinaryDocumentsThatWouldNotFitInMemory) {
    auto arrays = [](int levels, int sharedRefs) {  // array i holds object i+1 `sharedRefs` times
        std::vector<std::string> objects;
        for (int i = 0; i < levels; ++i) {
            std::string array(1, static_cast<char>(0xA0 | sharedRefs));
            // References are four bytes wide, matching the refSize of 4 below, so even 200000
            // levels can be addressed.
            for (int k = 0; k < sharedRefs; ++k) array += bigEndian(i + 1, 4);
            objects.push_back(array);
        }
        // The last object is the leaf that every chain of arrays ends at.
        objects.push_back("\x10\x01");
        return binaryDocument(objects, 4);
    };
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
    } cases[] = {
        {"512 levels", arrays(512, 1), true},
        {"513 levels", arrays(513, 1), false},
        {"200000 levels", arrays(200000, 1), false},
        {"one array shared twice", arrays(1, 2), true},
        {"60 levels each shared twice", arrays(60, 2), false},
        {"array holding itself", binaryDocument({"\xA1\x00"}), false},
        {"two arrays holding each other", binaryDocument({"\xA1\x01", "\xA1\x00"}), false},
        {"dictionary sharing one key and value", binaryDocument({"\xD2\x01\x01\x02\x02", "\x51k", "\x09"}), true},
    };
    // The cases show a limit of 512 nested levels. Sixty levels that each refer twice to the next
    // would expand to 2^60 leaves and are refused. One array sharing a leaf twice, or a dictionary
    // sharing a key and value, is read. Cycles, direct or through another array, are refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PropertyList::parse(c.bytes).has_value(), c.readable);
    }
}

TEST(PropertyList, RefusesValuesADocumentCannotHold) {
    struct Case {
        const char* name;
        Value value;
    } cases[] = {
        {"null", Value()},
        {"null in an array", Array{1, nullptr}},
        {"null in a dictionary", Dictionary{{"a", Dictionary{{"b", nullptr}}}}},
        {"NUL in a text", std::string("a\0b", 3)},
        {"NUL in a key", Dictionary{{std::string("a\0b", 3), 1}}},
        {"date that is not a number", Date(std::nan(""))},
    };
    // Null, NUL in a text or key, and a NaN date must be refused by both writers wherever they sit
    // in the tree.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PropertyList::serialize(c.value, PropertyList::Format::XML));
        EXPECT_FALSE(PropertyList::serialize(c.value, PropertyList::Format::Binary));
    }
}

TEST(PropertyList, WritesFilesAtomicallyAndReadsThemBack) {
    vimo::test::TempDir dir;
    const auto target = dir / "Settings.plist";
    vimo::test::writeFile(target, "old contents");
    // Writing over an existing file must replace its old contents.
    ASSERT_TRUE(PropertyList::writeFile(target, everyType(), PropertyList::Format::Binary));
    auto back = PropertyList::readFile(target);
    ASSERT_TRUE(back);
    EXPECT_EQ(dump(*back), dump(everyType()));
    // Only the target is left: the temporary file was renamed over it.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);

    // A write into a missing directory fails without creating that directory.
    EXPECT_FALSE(PropertyList::writeFile(dir / "missing/Settings.plist", everyType()));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    // A value that cannot be serialized leaves no file behind.
    EXPECT_FALSE(PropertyList::writeFile(dir / "null.plist", Array{nullptr}));
    EXPECT_FALSE(std::filesystem::exists(dir / "null.plist"));
    EXPECT_FALSE(PropertyList::readFile(dir / "absent.plist"));
    // Reading a directory, a missing file or a FIFO gives no value. That the FIFO read returns at
    // all shows readFile does not wait for a writer.
    EXPECT_FALSE(PropertyList::readFile(dir.path()));
    ASSERT_EQ(mkfifo((dir / "pipe.plist").c_str(), 0600), 0);
    EXPECT_FALSE(PropertyList::readFile(dir / "pipe.plist"));
}

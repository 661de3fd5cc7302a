#include "platform/foundation/TextComparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::caseInsensitiveCompare;

TEST(CaseInsensitiveCompare, FoldsCaseAndComparesCanonicallyDecomposedCodeUnits) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"apple", "Banana", -1},
        {"b", "A", 1},
        {"Apple", "aPPLE", 0},
        {"Straße", "STRASSE", 0},                 // full case folding
        {"ΣΟΦΙΑ", "σοφια", 0},
        {"\xC3\x89", "E\xCC\x81", 0},              // precomposed É, and E with a combining acute
        {"\xC3\xA9" "clair", "E\xCC\x81" "CLAIR", 0},
        {"Apfel", "Äpfel", -1},                   // A, then U+0308 after p's A
        {"Äpfel", "Birne", -1},
        {"Äpfel", "apfel", 1},
        {"Ёлка", "Ель", -1},                       // Е + U+0308 before Е + ь
        {"Ёлка", "Жук", -1},
        {"Ёлка", "Еда", -1},
        {"Ёлка", "Е", 1},
        {"", "a", -1},
        {"a", "a ", -1},
        // UTF-16 code units, not code points: U+1F34E (a surrogate pair
        // starting D83C) before U+FF41 (fullwidth a).
        {"\xF0\x9F\x8D\x8E", "\xEF\xBD\x81", -1},
        {"\xEF\xBC\xA1", "\xEF\xBD\x81", 0},       // fullwidth A and a
        {"\xff", "a", 1},                          // malformed UTF-8 compares as U+FFFD
        {"\xff", "\xEF\xBF\xBD", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(caseInsensitiveCompare(c.a, c.b), c.expected);
        EXPECT_EQ(caseInsensitiveCompare(c.b, c.a), -c.expected);
    }
}

TEST(CaseInsensitiveCompare, SortsUmlautsAndYoAmongTheirBaseLetters) {
    std::vector<std::string> names = {"Zucchini", "Birne", "Äpfel", "apfel", "Öl", "Ofen", "Pfanne",
                                      "Яблоко",   "Ёлка",  "Ель",   "Жук",   "арбуз"};
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return caseInsensitiveCompare(a, b) < 0; });
    EXPECT_EQ(names, (std::vector<std::string>{"apfel", "Äpfel", "Birne", "Ofen", "Öl", "Pfanne", "Zucchini", "арбуз",
                                               "Ёлка", "Ель", "Жук", "Яблоко"}));
}

}  // namespace

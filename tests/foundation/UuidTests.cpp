/*
 * Tests that random UUIDs come out in version-4 layout with upper-case hex and do not repeat over
 * 1000 draws. Parsing accepts only the 36-character hyphenated form in either case and prints it
 * in upper case. Bytes follow the text order.
 */
#include "platform/foundation/Uuid.h"

#include <gtest/gtest.h>

#include <set>

using platform::Uuid;

namespace {

// XXXXXXXX-XXXX-4XXX-[89AB]XXX-XXXXXXXXXXXX in upper-case hexadecimal digits.
bool hasPhoneForm(const std::string& text) {
    // Checks length 36, a '4' at index 14, and 8, 9, A or B at index 19.
    if (text.size() != 36 || text[14] != '4' || std::string("89AB").find(text[19]) == std::string::npos) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Dashes must sit at 8, 13, 18 and 23; every other position must be upper-case hex, so
        // lower case fails.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : std::string("0123456789ABCDEF").find(text[i]) == std::string::npos) return false;
    }
    return true;
}

}  // namespace

TEST(Uuid, RandomIdentifiersHaveThePhoneFormAndDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        std::string text = Uuid::random().uuidString();
        ASSERT_TRUE(hasPhoneForm(text)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

// Refused inputs include a missing dash, 35 or 37 characters, braces, a non-hex G, '+' in place of
// a dash and a misplaced dash.
TEST(Uuid, ParsesOnlyTheHyphenatedHexForm) {
    struct Case {
        const char* text;
        const char* canonical;  // nullptr: not a UUID
    } cases[] = {
        {"E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"},
        {"e621e1f8-c36c-495a-93fc-0c247a3e6e5f", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"},
        {"00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000000"},
        {"", nullptr},
        {"E621E1F8C36C495A93FC0C247A3E6E5F", nullptr},
        {"E621E1F8-C36C-495A-93FC-0C247A3E6E5", nullptr},
        {"E621E1F8-C36C-495A-93FC-0C247A3E6E5F0", nullptr},
        {"{E621E1F8-C36C-495A-93FC-0C247A3E6E5}", nullptr},
        {"G621E1F8-C36C-495A-93FC-0C247A3E6E5F", nullptr},
        {"E621E1F8-C36C+495A-93FC-0C247A3E6E5F", nullptr},
        {"E621E1F-8C36C-495A-93FC-0C247A3E6E5F", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto uuid = Uuid::fromString(c.text);
        ASSERT_EQ(uuid.has_value(), c.canonical != nullptr);
        if (uuid) {
            EXPECT_EQ(uuid->uuidString(), c.canonical);
        }
    }
    auto uuid = Uuid::fromString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    // The first byte comes from the first two digits, E6, and the last byte from the last two, 5F.
    EXPECT_EQ(uuid->bytes()[0], 0xE6);
    EXPECT_EQ(uuid->bytes()[15], 0x5F);
}

/*
 * Tests for the serving catalogue built from the shipped property list. Each test writes the
 * user's language into the fixture's user defaults before calling `CustomServings::init()` or
 * `shared()`, so the catalogue's display names follow that language. The tests check four things.
 * Entries with a nonzero gram amount become weighed servings sorted by display name, and zero-gram
 * entries become piece servings kept in reading order. Every serving's identifier is its position
 * in the file. An unreadable file leaves every collection empty.
 */
#include "widgetdata/CustomServings.h"

#include "tests/support/AppGroupFixture.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Uuid.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vimo::test {
namespace {

// The shipped list as its reader yields it: key → grams, in reading order.
std::vector<std::pair<std::string, platform::Number>> shippedEntries() {
    // The reader's failure to yield a dictionary is reported once here, so the tests below then
    // fail on sizes instead of crashing.
    std::optional<platform::Value> root =
        platform::PropertyList::readFile(sourceDir() / "resources/pellora/CustomServings.plist");
    std::vector<std::pair<std::string, platform::Number>> entries;
    if (!root || !root->dictionary()) {
        ADD_FAILURE() << "CustomServings.plist is no dictionary";
        return entries;
    }
    // A non-number amount becomes -1, which never matches a serving's gram amount in the
    // comparisons below.
    for (const auto& [key, value] : *root->dictionary()) entries.emplace_back(key, value.number().value_or(-1));
    return entries;
}

std::vector<std::string> descriptions(const VimoServingList& servings) {
    std::vector<std::string> out;
    // A serving without a description shows as "?", which keeps the list length equal to the
    // serving count.
    for (const auto& serving : servings) out.push_back(serving->servingDescription().value_or("?"));
    return out;
}

TEST(CustomServings, ShippedCatalogueNamesEveryServingInEachLanguage) {
    AppGroupFixture f;
    const auto entries = shippedEntries();
    // The lower bound keeps the per-language loop from passing vacuously on a truncated file.
    ASSERT_GE(entries.size(), 12u);
    for (const char* language : {"en", "de", "ru"}) {
        SCOPED_TRACE(language);
        f.groups().writeUserDefaults({{"user_language_code", language}});
        std::shared_ptr<CustomServings> catalogue = CustomServings::init();

        EXPECT_EQ(catalogue->servingNames().size(), entries.size());
        // `localizedNamePairs` maps a display name to its key, so two keys with the same
        // translation would collapse into one entry.
        EXPECT_EQ(catalogue->localizedNamePairs().size(), entries.size()) << "two servings share a display name";
        // Each entry must land in exactly one of the two lists.
        EXPECT_EQ(catalogue->servings().size() + catalogue->pieceServings().size(), entries.size());
        for (const auto* list : {&catalogue->servings(), &catalogue->pieceServings()}) {
            for (const auto& serving : *list) {
                std::string name = serving->servingDescription().value_or("");
                SCOPED_TRACE(name);
                auto pair = catalogue->localizedNamePairs().find(name);
                ASSERT_NE(pair, catalogue->localizedNamePairs().end());
                const std::string& key = pair->second;
                // English display names may equal their keys, so only other languages must differ
                // from the key.
                if (std::string(language) != "en") {
                    EXPECT_NE(name, key) << "no translation for " << key;
                }
                auto entry = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
                ASSERT_NE(entry, entries.end());
                EXPECT_TRUE(catalogue->servingNames().contains(key));
                // The identifier is the entry's index in reading order: the third entry read gets
                // 2.
                EXPECT_EQ(serving->identifier(), platform::Number(int64_t(entry - entries.begin())));
                EXPECT_EQ(serving->metricServingAmount(), entry->second);
                // A serving is in the piece list exactly when its shipped amount is 0 grams.
                EXPECT_EQ(list == &catalogue->pieceServings(), entry->second == platform::Number(0));
                EXPECT_EQ(serving->measurementDescription(), serving->servingDescription());
                EXPECT_EQ(serving->metricServingUnit(), "g");
                EXPECT_TRUE(platform::Uuid::fromString(serving->uuid().value_or("")));
            }
        }
        auto names = descriptions(catalogue->servings());
        EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
        const auto& pieces = catalogue->pieceServings();
        // Pieces keep reading order, which is ascending identifier order.
        EXPECT_TRUE(std::is_sorted(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) {
            return a->identifier()->integerValue() < b->identifier()->integerValue();
        }));
    }
}

TEST(CustomServings, WeighedServingsAreSortedByTheirDisplayName) {
    AppGroupFixture f;
    f.groups().writeUserDefaults({{"user_language_code", "de"}});
    // Reading order is by key (clove, cup, egg …); the German names sort otherwise.
    const std::vector<std::string> expected = {"Ei",    "Esslöffel", "Glas",      "Handvoll", "Prise",
                                               "Stange", "Tasse",    "Teelöffel", "Zehe"};
    EXPECT_EQ(descriptions(CustomServings::init()->servings()), expected);
}

TEST(CustomServings, UnreadableCatalogueStaysEmpty) {
    AppGroupFixture f;
    const std::filesystem::path file = f.bundle().path() / "CustomServings.plist";
    const std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0">)";
    struct Case {
        const char* name;
        std::optional<std::string> contents;  // none: no file
    };
    // The last case has one valid entry beside a string amount, and it still yields nothing rather
    // than a partial catalogue.
    const Case cases[] = {
        {"missing", std::nullopt},
        {"not a property list", "slice = 0"},
        {"an array", plist + "<array><string>slice</string></array></plist>"},
        {"a text amount", plist + "<dict><key>cup</key><integer>240</integer><key>slice</key><string>0</string></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing first keeps one case's file from leaking into the next.
        std::filesystem::remove(file);
        if (c.contents) writeFile(file, *c.contents);
        std::shared_ptr<CustomServings> catalogue = CustomServings::init();
        EXPECT_TRUE(catalogue->servings().empty());
        EXPECT_TRUE(catalogue->pieceServings().empty());
        EXPECT_TRUE(catalogue->servingNames().empty());
        EXPECT_TRUE(catalogue->localizedNamePairs().empty());
    }
}

TEST(CustomServings, SharedCatalogueKeepsTheLanguageOfItsFirstUse) {
    AppGroupFixture f;
    f.groups().writeUserDefaults({{"user_language_code", "en"}});
    std::shared_ptr<CustomServings> first = CustomServings::shared();
    f.groups().writeUserDefaults({{"user_language_code", "ru"}});
    // `shared()` returns the same instance after the language changes, so its names stay English:
    // "slice" is present and the Russian word is absent.
    EXPECT_EQ(CustomServings::shared(), first);
    EXPECT_TRUE(first->localizedNamePairs().contains("slice"));
    EXPECT_FALSE(first->localizedNamePairs().contains("ломтик"));
}

}  // namespace
}  // namespace vimo::test

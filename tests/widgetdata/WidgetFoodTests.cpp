/*
 * Tests the widget food row as a value: equality and std::hash over each of its six fields, the
 * default adding link taken from the bundle's URL scheme, and its JSON form. encode writes exactly
 * six keys, and decodeWidgetFood reads them back and ignores any others. Each missing, mistyped or
 * unparsable value throws WidgetFoodDecodingError naming its kind and key, and nlohmann's get
 * conversions behave the same.
 */
#include "widgetdata/WidgetFood.h"

#include "tests/support/TestBundle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimo::test {
namespace {

using nlohmann::json;
using Kind = WidgetFoodDecodingError::Kind;

platform::Url url(const char* text)
{
    return *platform::Url::fromString(text);
}

WidgetFood eggs()
{
    // Fields in the order name, info, isOverGoal, isRecipe, isMyRecipe, addingURL, as the encoded
    // text below shows.
    return WidgetFood{"Eggs", "1.2 g net carbs", true, false, true, url("vimo://widget/recent/add/E-1")};
}

TEST(WidgetFoodTest, EqualityAndHashingTakeEveryField)
{
    struct Case {
        const char* field;
        std::function<void(WidgetFood&)> change;
    } cases[] = {
        {"name", [](WidgetFood& w) { w.name = "Bacon"; }},
        {"info", [](WidgetFood& w) { w.info = "0 g net carbs"; }},
        {"isOverGoal", [](WidgetFood& w) { w.isOverGoal = false; }},
        {"isRecipe", [](WidgetFood& w) { w.isRecipe = true; }},
        {"isMyRecipe", [](WidgetFood& w) { w.isMyRecipe = false; }},
        {"addingURL", [](WidgetFood& w) { w.addingURL = url("vimo://widget/favorite/add/E-1"); }},
    };
    std::hash<WidgetFood> hash;
    EXPECT_EQ(eggs(), eggs());
    EXPECT_EQ(hash(eggs()), hash(eggs()));
    // Each case changes one field of a fresh copy, and both equality and the hash must notice it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        WidgetFood other = eggs();
        c.change(other);
        EXPECT_NE(other, eggs());
        EXPECT_NE(hash(other), hash(eggs()));
    }
}

TEST(WidgetFoodTest, DefaultLinkOpensTheSearchBehindTheBundlesScheme)
{
    struct Case {
        std::optional<std::string> scheme;
        const char* link;
    } cases[] = {
        {"vimo", "vimo://widget/search/open"},
        {"lowcarb", "lowcarb://widget/search/open"},
        {std::nullopt, "vimo://widget/search/open"},
        {"", "vimo://widget/search/open"},
        {"no scheme", "vimo://widget/search/open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme.value_or("(none)"));
        // Missing, empty or unusable schemes fall back to vimo; "no scheme" holds a space, which
        // no URL scheme may contain.
        TestBundle bundle(InfoPlist{.urlScheme = c.scheme});
        EXPECT_EQ(WidgetFood{}.addingURL.absoluteString(), c.link);
    }
}

TEST(WidgetFoodTest, EncodesExactlyTheSixKeysAndReadsThemBack)
{
    auto encoded = encode(eggs());
    // The whole dump is compared, so the order of the keys is fixed as well as their values.
    EXPECT_EQ(encoded.dump(), R"({"name":"Eggs","info":"1.2 g net carbs","isOverGoal":true,"isRecipe":false,)"
                              R"("isMyRecipe":true,"addingURL":"vimo://widget/recent/add/E-1"})");
    // Decoding works both on encode's result directly and after a round trip through text.
    EXPECT_EQ(decodeWidgetFood(encoded), eggs());
    EXPECT_EQ(decodeWidgetFood(json::parse(encoded.dump())), eggs());

    // Rows inside a larger document go through nlohmann's own conversions.
    json list = std::vector<WidgetFood>{eggs(), WidgetFood{"Bacon", "", false, true, false, url("x://y")}};
    auto back = list.get<std::vector<WidgetFood>>();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], eggs());
    EXPECT_EQ(back[1].name, "Bacon");
    EXPECT_TRUE(back[1].isRecipe);

    // Keys beyond the six are no part of a row.
    auto extra = encode(eggs());
    extra["emoji"] = "🥚";
    EXPECT_EQ(decodeWidgetFood(extra), eggs());
}

TEST(WidgetFoodTest, DecodingNeedsEveryKeyWithItsType)
{
    // Each case damages a fresh copy. A missing key, or one in another letter case, gives
    // keyNotFound. A value of the wrong JSON type, including 1 for a bool and null for a string,
    // gives typeMismatch. A string that does not parse as a URL, with a space or empty, gives
    // dataCorrupted. An array in place of the object gives typeMismatch with an empty key.
    struct Case {
        const char* name;
        std::function<void(json&)> damage;
        Kind kind;
        const char* key;
    } cases[] = {
        {"no name", [](json& j) { j.erase("name"); }, Kind::keyNotFound, "name"},
        {"no info", [](json& j) { j.erase("info"); }, Kind::keyNotFound, "info"},
        {"no isOverGoal", [](json& j) { j.erase("isOverGoal"); }, Kind::keyNotFound, "isOverGoal"},
        {"no isRecipe", [](json& j) { j.erase("isRecipe"); }, Kind::keyNotFound, "isRecipe"},
        {"no isMyRecipe", [](json& j) { j.erase("isMyRecipe"); }, Kind::keyNotFound, "isMyRecipe"},
        // The default link does not stand in for a missing one.
        {"no addingURL", [](json& j) { j.erase("addingURL"); }, Kind::keyNotFound, "addingURL"},
        {"key in another case", [](json& j) { j.erase("isRecipe"); j["isrecipe"] = true; }, Kind::keyNotFound,
         "isRecipe"},
        {"name null", [](json& j) { j["name"] = nullptr; }, Kind::typeMismatch, "name"},
        {"info a number", [](json& j) { j["info"] = 12; }, Kind::typeMismatch, "info"},
        {"isOverGoal 1", [](json& j) { j["isOverGoal"] = 1; }, Kind::typeMismatch, "isOverGoal"},
        {"isRecipe text", [](json& j) { j["isRecipe"] = "true"; }, Kind::typeMismatch, "isRecipe"},
        {"isMyRecipe null", [](json& j) { j["isMyRecipe"] = nullptr; }, Kind::typeMismatch, "isMyRecipe"},
        {"addingURL an object", [](json& j) { j["addingURL"] = json::object(); }, Kind::typeMismatch, "addingURL"},
        {"addingURL no URL", [](json& j) { j["addingURL"] = "vimo://widget/recent/add/a b"; }, Kind::dataCorrupted,
         "addingURL"},
        {"addingURL empty", [](json& j) { j["addingURL"] = ""; }, Kind::dataCorrupted, "addingURL"},
        {"an array", [](json& j) { j = json::array({encode(eggs())}); }, Kind::typeMismatch, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json damaged = json::parse(encode(eggs()).dump());
        c.damage(damaged);
        try {
            decodeWidgetFood(damaged);
            // Reached only if decoding did not throw.
            ADD_FAILURE() << "decoded";
        } catch (const WidgetFoodDecodingError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.key(), c.key);
        }
        // get<WidgetFood> must throw the same error type.
        EXPECT_THROW(damaged.get<WidgetFood>(), WidgetFoodDecodingError);
    }
}

}  // namespace
}  // namespace vimo::test

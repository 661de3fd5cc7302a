/*
 * Tests the JSON reading and writing of VimoServingPresentable, along with its copies and
 * factories. Reading is lenient per key: numbers and texts may arrive in each other's type, and
 * values of other types read as absent. A text that is no JSON object or array gives no record and
 * one log line. Writing goes through toDictionary, whose 31 keys make up the format; servingUrl,
 * isCustomEntity, uuid and the empty flag are never written. Some tests capture the log or change
 * the shared preferred language.
 */
#include "store/VimoServingPresentable.h"

#include "store/LocalizablePreference.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/SystemLog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <map>

namespace vimo {
namespace {

using platform::Number;
using platform::Value;
using Serving = VimoServingPresentable;

// The seven text keys of the format; an empty serving leaves each of them null.
const char* const kTextKeys[] = {"measurement_description",       "measurement_description_single",
                                 "measurement_description_few",   "measurement_description_other",
                                 "measurement_description_extra", "metric_serving_unit",
                                 "serving_description"};

// Every key of the format with a value of its own; "number_of_units" and
// "fat" are reals that look like integers.
const char* const kFullServing = R"({
    "calcium": 12, "calories": 120.5, "carbohydrate": 30, "cholesterol": 0, "fat": 2.0, "fiber": 4,
    "serving_id": 9007199254740993, "iron": 0.25,
    "measurement_description": "slice", "measurement_description_single": "ломтик",
    "measurement_description_few": "ломтика", "measurement_description_other": "ломтиков",
    "measurement_description_extra": "ломтиками", "metric_serving_amount": 28.35, "metric_serving_unit": "g",
    "monounsaturated_fat": 0.5, "number_of_units": 1.0, "polyunsaturated_fat": 0.75, "potassium": 160,
    "protein": 3, "saturated_fat": 0.1, "serving_description": "1 slice", "sodium": 210, "sugar": 2,
    "trans_fat": 0, "vitamin_a": 1e-05, "vitamin_c": 0, "vitamin_d": -0.5, "sugar_alcohols": 1,
    "added_sugar": 1.5, "order_id": 3
})";

// Parses and re-dumps with nlohmann, so two texts compare by content with sorted keys and fixed
// spacing. nlohmann keeps 2.0 as a real and integers as integers, so the form of each number still
// counts.
std::string readBackJson(const std::string& json) { return nlohmann::json::parse(json).dump(); }

// Counts the keys whose value is null, the fields a record holds no value for.
std::size_t nullCount(const platform::Dictionary& dictionary) {
    std::size_t nulls = 0;
    for (const auto& [key, value] : dictionary) nulls += value.isNull();
    return nulls;
}

// A JSON number keeps its kind: integer, real or boolean. A string is read as a real from its
// leading number after spaces: '  -3.5e1 kcal' gives -35, '12,5' stops at the comma and gives 12,
// and '1e' gives 1. A string with no leading number, empty or hex, gives 0.0 rather than absent.
// null, arrays and objects give absent.
TEST(VimoServingPresentable, NumberKeyReadsLeniently) {
    struct Case {
        const char* json;  // the value under "calories"
        std::optional<Number> expected;
        Number::Kind kind;
    };
    const Case cases[] = {
        {"120.5", Number(120.5), Number::Kind::Real},
        {"2", Number(2), Number::Kind::Integer},
        {"2.0", Number(2.0), Number::Kind::Real},
        {"-7", Number(-7), Number::Kind::Integer},
        {"true", Number(true), Number::Kind::Boolean},
        {R"("120.5")", Number(120.5), Number::Kind::Real},
        {R"("2")", Number(2.0), Number::Kind::Real},
        {R"("  -3.5e1 kcal")", Number(-35.0), Number::Kind::Real},
        {R"("12,5")", Number(12.0), Number::Kind::Real},
        {R"(".5")", Number(0.5), Number::Kind::Real},
        {R"("1e")", Number(1.0), Number::Kind::Real},
        {R"("kcal 12")", Number(0.0), Number::Kind::Real},
        {R"("")", Number(0.0), Number::Kind::Real},
        {R"("0x1A")", Number(0.0), Number::Kind::Real},
        {"null", std::nullopt, {}},
        {"[120]", std::nullopt, {}},
        {R"({"value": 120})", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case becomes the calories value of an otherwise empty object.
        auto serving = Serving::initWithJSONString(std::string(R"({"calories": )") + c.json + "}");
        ASSERT_TRUE(serving);
        EXPECT_EQ(serving->calories(), c.expected);
        // The kind is checked only when a value is expected and present, so a missing value fails
        // the equality above instead of being dereferenced here.
        if (c.expected && serving->calories()) {
            EXPECT_EQ(serving->calories()->kind(), c.kind);
        }
    }
}

// Texts are kept as they are, empty included. A number becomes its text and true becomes 1, while
// null, arrays and objects give absent.
TEST(VimoServingPresentable, TextKeyReadsLeniently) {
    struct Case {
        const char* json;  // the value under "serving_description"
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {R"("1 cup")", "1 cup"},
        {R"("")", ""},
        {"100", "100"},
        {"2.5", "2.5"},
        {"true", "1"},
        {"null", std::nullopt},
        {R"(["cup"])", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto serving = Serving::initWithJSONString(std::string(R"({"serving_description": )") + c.json + "}");
        ASSERT_TRUE(serving);
        EXPECT_EQ(serving->servingDescription(), c.expected);
    }
}

TEST(VimoServingPresentable, SwappedTypesReadAsTheirFieldAndNothingElseIsSet) {
    auto serving = Serving::initWithJSONString(R"({"calories": "120.5", "serving_description": 100})");
    ASSERT_TRUE(serving);
    EXPECT_EQ(serving->calories(), Number(120.5));
    EXPECT_EQ(serving->servingDescription(), "100");
    // Only the two given keys are set, so 31 keys less these two leaves 29 nulls; the object-only
    // fields stay absent and the record is not flagged empty.
    EXPECT_EQ(nullCount(serving->toDictionary()), 29u);
    EXPECT_FALSE(serving->isEmptyServing());
    EXPECT_FALSE(serving->servingUrl());
    EXPECT_FALSE(serving->isCustomEntity());
    EXPECT_FALSE(serving->uuid());
}

TEST(VimoServingPresentable, JsonRoundTripKeepsEveryValueAndItsForm) {
    auto serving = Serving::initWithJSONString(kFullServing);
    ASSERT_TRUE(serving);
    // The three object-only fields set here are not written, which is why the output still
    // compares equal to kFullServing itself below.
    serving->setServingUrl("https://example.com/s/1");
    serving->setIsCustomEntity(Number(true));
    serving->setUuid("A1");

    std::optional<std::string> json = serving->toJSONString();
    ASSERT_TRUE(json);
    // toJSONString writes without line breaks, unlike the pretty list writer.
    EXPECT_EQ(json->find('\n'), std::string::npos);  // compact
    // Same keys, same values, 2.0 still written as a real and the large
    // identifier still exact.
    EXPECT_EQ(readBackJson(*json), readBackJson(kFullServing));

    // Reading the written text back gives an equal dictionary, while servingUrl, isCustomEntity
    // and uuid come back absent, since the JSON never held them.
    auto again = Serving::initWithJSONString(*json);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->toDictionary(), serving->toDictionary());
    EXPECT_FALSE(again->servingUrl());
    EXPECT_FALSE(again->isCustomEntity());
    EXPECT_FALSE(again->uuid());
}

// initWithJSONString accepts only a top-level object. Empty text, bad syntax such as a trailing
// comma, invalid UTF-8, a scalar and even an array of objects give null and exactly one log line.
// The empty object {} gives a record and logs nothing.
TEST(VimoServingPresentable, SingleServingThatIsNoObjectIsNoneWithOneLogLine) {
    struct Case {
        const char* json;
        bool logs;
    };
    const Case cases[] = {
        {"", true},
        {"not json", true},
        {R"({"calories": 1,})", true},
        {"{\"serving_description\": \"\xC3\x28\"}", true},  // not UTF-8
        {"12", true},                                     // a top level that is neither object nor array
        {R"("text")", true},
        {R"([{"calories": 1}])", true},
        {"{}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        platform::ScopedLogCapture log;
        auto serving = Serving::initWithJSONString(c.json);
        EXPECT_EQ(serving == nullptr, c.logs);
        ASSERT_EQ(log.lines().size(), c.logs ? 1u : 0u);
        if (c.logs) {
            // Only the prefix of the log line is fixed; what follows the opening quote is not
            // checked.
            EXPECT_EQ(log.lines()[0].rfind("JSON parsing error: Error Domain=NSCocoaErrorDomain Code=3840 \"", 0), 0u)
                << log.lines()[0];
        }
    }
}

// createServingsFromJSON keeps one record per object element in array order, duplicates included.
// It skips elements that are not objects, objects inside inner arrays among them. An absent text
// or empty array gives an empty list without logging. Unparsable text, or a top level that is not
// an array, gives an empty list and one log line.
TEST(VimoServingPresentable, ListReadsOneRecordPerObjectInOrder) {
    struct Case {
        const char* name;
        std::optional<std::string> json;
        std::vector<int64_t> servingIds;  // of the records read
        bool logs;
    };
    const Case cases[] = {
        {"absent text", std::nullopt, {}, false},
        {"empty array", "[]", {}, false},
        {"duplicates kept", R"([{"serving_id": 1}, {"serving_id": 2}, {"serving_id": 1}])", {1, 2, 1}, false},
        {"elements that are no objects", R"([1, {"serving_id": 7}, "x", null, [{"serving_id": 5}], {"serving_id": 8}])",
         {7, 8}, false},
        {"not JSON", "[{", {}, true},
        {"top level object", R"({"serving_id": 1})", {}, true},
        {"top level number", "1", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScopedLogCapture log;
        VimoServingList servings = Serving::createServingsFromJSON(c.json);
        std::vector<int64_t> ids;
        for (const auto& serving : servings) {
            ASSERT_TRUE(serving);
            // A record without serving_id is listed as -1, so it would show up as a mismatch
            // against the expected ids.
            ids.push_back(serving->identifier() ? serving->identifier()->integerValue() : -1);
        }
        EXPECT_EQ(ids, c.servingIds);
        ASSERT_EQ(log.lines().size(), c.logs ? 1u : 0u);
        if (c.logs) {
            // The list reader logs under a different prefix from the single-record reader.
            EXPECT_EQ(log.lines()[0].rfind("Error parsing JSON: Error Domain=NSCocoaErrorDomain Code=3840 \"", 0), 0u)
                << log.lines()[0];
        }
    }
}

// A value nested 40 arrays deep, well inside the limits, is absent only for its own key: calories
// is absent while fat still reads 3. In a list, the nested element is skipped and the object after
// it is kept.
TEST(VimoServingPresentable, NestedValuesReadAsAbsent) {
    std::string nested = std::string(40, '[') + std::string(40, ']');
    auto serving = Serving::initWithJSONString(R"({"calories": )" + nested + R"(, "fat": 3})");
    ASSERT_TRUE(serving);
    EXPECT_FALSE(serving->calories());
    EXPECT_EQ(serving->fat(), Number(3));
    EXPECT_EQ(Serving::createServingsFromJSON("[" + nested + R"(, {"fat": 3}])").size(), 1u);
}

// Texts are read whole, by their length, and only up to a size and a nesting
// far beyond any real serving; anything else takes the path of a text that is
// no JSON, with its one log line.
TEST(VimoServingPresentable, TextsWithANulOrBeyondTheLimitsReadAsNoJson) {
    // 100000 levels of nesting and a description of 2 << 20 = 2097152 characters lie beyond the
    // limits. The NUL cases show that the text is read by its whole length, so a valid object
    // followed by a NUL still fails.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    std::string large = R"({"serving_description": ")" + std::string(2 << 20, 'x') + R"("})";
    const std::string cases[] = {
        std::string("{\"fat\": 1}\0garbage", 18),
        std::string("{\"fat\": 1}\0", 11),
        std::string("{\"fat\": \"1\0\"}", 13),
        R"({"calories": )" + deep + "}",
        large,
    };
    for (const std::string& json : cases) {
        SCOPED_TRACE(json.substr(0, 40));
        {
            platform::ScopedLogCapture log;
            EXPECT_FALSE(Serving::initWithJSONString(json));
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_EQ(log.lines()[0].rfind("JSON parsing error: Error Domain=NSCocoaErrorDomain Code=3840 \"", 0), 0u);
        }
        // Wrapped in an array, the same text makes the whole list fail with one log line, rather
        // than only that element being skipped.
        platform::ScopedLogCapture log;
        EXPECT_TRUE(Serving::createServingsFromJSON("[" + json + "]").empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].rfind("Error parsing JSON: Error Domain=NSCocoaErrorDomain Code=3840 \"", 0), 0u);
    }
}

// The list writer pretty-prints with two-space indentation and sorted keys, so added_sugar opens
// each object. Reading back gives three records in order with matching dictionaries, the empty
// serving's included, and an empty list writes [].
TEST(VimoServingPresentable, ListWritesPrettyJsonThatReadsBack) {
    auto first = Serving::initWithJSONString(kFullServing);
    auto second = Serving::createEmptyServingPresentable();
    ASSERT_TRUE(first);

    std::optional<std::string> json = Serving::createJSONFromServingsArray({first, second, first});
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("\n  {\n    \"added_sugar\""), std::string::npos) << *json;

    VimoServingList read = Serving::createServingsFromJSON(*json);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0]->toDictionary(), first->toDictionary());
    EXPECT_EQ(read[1]->toDictionary(), second->toDictionary());
    EXPECT_FALSE(read[1]->isEmptyServing());  // not part of the format
    EXPECT_EQ(Serving::createJSONFromServingsArray({}), "[]");
}

// Three ways writing fails: a NaN, a value read from a text too large for a double, and a text
// that is not UTF-8. Each makes both toJSONString and the list writer return none. They log in
// that order under different prefixes, so each iteration sees exactly two lines.
TEST(VimoServingPresentable, WriteFailuresLogAndGiveNone) {
    auto notFinite = Serving::createEmptyServingPresentable();
    notFinite->setCalories(Number(std::numeric_limits<double>::quiet_NaN()));
    auto infinite = Serving::initWithJSONString(R"({"calories": "1e999"})");  // text beyond the doubles
    ASSERT_TRUE(infinite);
    auto badText = Serving::createEmptyServingPresentable();
    badText->setServingDescription(std::string("\xFF"));

    for (const auto& serving : {notFinite, infinite, badText}) {
        platform::ScopedLogCapture log;
        EXPECT_FALSE(serving->toJSONString());
        EXPECT_FALSE(Serving::createJSONFromServingsArray({Serving::createEmptyServingPresentable(), serving}));
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0].rfind("Error converting to JSON: Error Domain=NSCocoaErrorDomain Code=3851 \"", 0), 0u)
            << log.lines()[0];
        EXPECT_EQ(log.lines()[1].rfind("Ошибка при создании JSON: Error Domain=NSCocoaErrorDomain Code=3851 \"", 0),
                  0u)
            << log.lines()[1];
    }

    platform::ScopedLogCapture log;
    // A null element also fails the list writer, which then logs only its own line, with no
    // single-record line before it.
    EXPECT_FALSE(Serving::createJSONFromServingsArray({Serving::createEmptyServingPresentable(), nullptr}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].rfind("Ошибка при создании JSON: ", 0), 0u);
}

// The empty serving writes integer 0 for 21 numeric keys, 1 for number_of_units, and null for the
// two ids and the seven texts: 21 + 1 + 2 + 7 = 31. isCustomEntity is 0, and each call makes a new
// object, so the two pointers differ.
TEST(VimoServingPresentable, EmptyServingWritesZerosOneUnitAndNulls) {
    auto serving = Serving::createEmptyServingPresentable();
    EXPECT_TRUE(serving->isEmptyServing());
    EXPECT_EQ(serving->isCustomEntity(), Number(0));
    EXPECT_NE(serving, Serving::createEmptyServingPresentable());

    platform::Dictionary dictionary = serving->toDictionary();
    ASSERT_EQ(dictionary.size(), 31u);
    std::size_t zeros = 0;
    for (const auto& [key, value] : dictionary) {
        SCOPED_TRACE(key);
        if (key == "number_of_units") {
            EXPECT_EQ(value, Value(1));
        } else if (value.isNumber()) {
            EXPECT_EQ(value, Value(0));
            // The zeros must be integers, so they write as 0 and not 0.0.
            EXPECT_TRUE(value.number()->isInteger());
            ++zeros;
        }
    }
    EXPECT_EQ(zeros, 21u);
    EXPECT_TRUE(dictionary.at("serving_id").isNull());
    EXPECT_TRUE(dictionary.at("order_id").isNull());
    for (const char* key : kTextKeys) EXPECT_TRUE(dictionary.at(key).isNull()) << key;
}

TEST(VimoServingPresentable, NamedMetricServing) {
    // initWithName puts the name into both descriptions and the amount in grams, so these four
    // keys leave 27 of the 31 null. The record is not flagged empty.
    auto serving = Serving::initWithName("Slice", Number(30));
    EXPECT_EQ(serving->servingDescription(), "Slice");
    EXPECT_EQ(serving->measurementDescription(), "Slice");
    EXPECT_EQ(serving->metricServingUnit(), "g");
    EXPECT_EQ(serving->metricServingAmount(), Number(30));
    EXPECT_EQ(nullCount(serving->toDictionary()), 27u);
    EXPECT_FALSE(serving->isEmptyServing());
}

// Everything but the JSON-only and the per-record fields.
void expectSameCopiedValues(const Serving& copy, const Serving& source) {
    // order_id is never copied, so it is nulled in the expected dictionary. servingUrl and
    // isCustomEntity are checked apart, because toDictionary does not hold them.
    platform::Dictionary expected = source.toDictionary();
    expected["order_id"] = nullptr;
    EXPECT_EQ(copy.toDictionary(), expected);
    EXPECT_EQ(copy.servingUrl(), source.servingUrl());
    EXPECT_EQ(copy.isCustomEntity(), source.isCustomEntity());
}

TEST(VimoServingPresentable, CopyLeavesOutOrderUuidAndEmptyFlag) {
    auto source = Serving::initWithJSONString(kFullServing);
    ASSERT_TRUE(source);
    source->setServingUrl("https://example.com/s/1");
    source->setIsCustomEntity(Number(true));
    source->setUuid("A1");
    ASSERT_EQ(source->orderID(), Number(3));

    // copy keeps every written value along with servingUrl and isCustomEntity, but drops orderID
    // and uuid.
    auto copy = source->copy();
    expectSameCopiedValues(*copy, *source);
    EXPECT_FALSE(copy->orderID());
    EXPECT_FALSE(copy->uuid());

    auto empty = Serving::createEmptyServingPresentable();
    auto emptyCopy = empty->copy();
    // A copy of the empty serving has the same values but is no longer flagged empty.
    EXPECT_FALSE(emptyCopy->isEmptyServing());
    expectSameCopiedValues(*emptyCopy, *empty);
}

// Plays the host app's editable serving: valueForKey answers by property name from a fixed map,
// and an unknown key gives an empty Value.
class FakeEditableServing : public EditableServing {
public:
    explicit FakeEditableServing(std::map<std::string, Value> values) : values_(std::move(values)) {}
    Value valueForKey(const std::string& key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? Value() : it->second;
    }

private:
    std::map<std::string, Value> values_;
};

TEST(VimoServingPresentable, EditServingIsReadByPropertyName) {
    auto source = Serving::initWithJSONString(kFullServing);
    ASSERT_TRUE(source);
    source->setServingUrl("https://example.com/s/1");
    source->setIsCustomEntity(Number(true));

    // The editable serving as the host app keeps it: property names, its own
    // spelling of potassium, and fields that a serving record does not take.
    platform::Dictionary json = source->toDictionary();
    // Since the result must match source, the record takes potassium from the key potassum and
    // ignores the potassium entry of 999. It takes servingUrl and isCustomEntity but not orderID
    // or uuid, and identifier fills serving_id.
    std::map<std::string, Value> values = {
        {"identifier", json["serving_id"]},       {"calcium", json["calcium"]},
        {"calories", json["calories"]},           {"carbohydrate", json["carbohydrate"]},
        {"cholesterol", json["cholesterol"]},     {"fat", json["fat"]},
        {"fiber", json["fiber"]},                 {"iron", json["iron"]},
        {"monounsaturatedFat", json["monounsaturated_fat"]},
        {"polyunsaturatedFat", json["polyunsaturated_fat"]},
        {"potassum", json["potassium"]},          {"potassium", Value(999)},
        {"protein", json["protein"]},             {"saturatedFat", json["saturated_fat"]},
        {"sodium", json["sodium"]},               {"sugar", json["sugar"]},
        {"transFat", json["trans_fat"]},          {"vitaminA", json["vitamin_a"]},
        {"vitaminC", json["vitamin_c"]},          {"vitaminD", json["vitamin_d"]},
        {"sugarAlcohols", json["sugar_alcohols"]}, {"addedSugar", json["added_sugar"]},
        {"measurementDescription", json["measurement_description"]},
        {"measurementDescriptionSingle", json["measurement_description_single"]},
        {"measurementDescriptionFew", json["measurement_description_few"]},
        {"measurementDescriptionOther", json["measurement_description_other"]},
        {"measurementDescriptionExtra", json["measurement_description_extra"]},
        {"metricServingAmount", json["metric_serving_amount"]},
        {"metricServingUnit", json["metric_serving_unit"]},
        {"numberOfUnits", json["number_of_units"]},
        {"servingDescription", json["serving_description"]},
        {"servingUrl", Value("https://example.com/s/1")},
        {"isCustomEntity", Value(true)},
        {"orderID", Value(3)},
        {"uuid", Value("A1")},
    };
    auto serving = Serving::initWithEditServing(std::make_shared<FakeEditableServing>(values));
    expectSameCopiedValues(*serving, *source);
    EXPECT_FALSE(serving->orderID());
    EXPECT_FALSE(serving->uuid());
    EXPECT_FALSE(serving->isEmptyServing());

    // Values of the wrong type are not taken; no source gives an empty record.
    auto mistyped = Serving::initWithEditServing(std::make_shared<FakeEditableServing>(
        std::map<std::string, Value>{{"calories", Value("120")}, {"servingDescription", Value(100)}}));
    // A text under calories and a number under servingDescription are dropped here, unlike the
    // lenient JSON reader, which converts them.
    EXPECT_FALSE(mistyped->calories());
    EXPECT_FALSE(mistyped->servingDescription());
    // A null editable serving gives a record with all 31 keys null.
    EXPECT_EQ(nullCount(Serving::initWithEditServing(nullptr)->toDictionary()), 31u);
}

// True when number_of_units equals 100, as integer or real, whatever the description, or when the
// description equals g or ml or their localized texts in the preferred language. Units of 99.99, a
// different case, a trailing space, or a localized text under another language do not match.
TEST(VimoServingPresentable, HundredQuantityServing) {
    vimo::test::TestBundle bundle;
    struct Case {
        std::optional<Number> numberOfUnits;
        std::optional<std::string> description;
        const char* language;
        bool expected;
    };
    const Case cases[] = {
        {Number(100), "cup", "en", true},
        {Number(100.0), std::nullopt, "en", true},
        {Number(99.99), "cup", "en", false},
        {std::nullopt, std::nullopt, "en", false},
        {Number(1), "g", "ru", true},
        {Number(250), "ml", "de", true},
        {std::nullopt, "ml", "en", true},
        {Number(1), "G", "en", false},
        {Number(1), "g ", "en", false},
        {Number(1), "г", "ru", true},  // the localized texts of "g" and "volume_ml"
        {Number(1), "мл", "ru", true},
        {Number(1), "г", "en", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.description.value_or("(none)"));
        // The preferred language is shared state: each case sets it before building a fresh
        // serving, and the last case leaves en set.
        LocalizablePreference::shared()->setPreferredLanguageCode(c.language);
        Serving serving;
        serving.setNumberOfUnits(c.numberOfUnits);
        serving.setServingDescription(c.description);
        EXPECT_EQ(serving.isHundredQuantityServing(), c.expected);
    }
}

}  // namespace
}  // namespace vimo

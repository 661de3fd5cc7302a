/*
 * Checks the JSON archives written by KeyedArchiver and read by KeyedUnarchiver. In an archive,
 * "$class" names a registered class, and unarchiving requires it to be of the requested class.
 * Wrongly typed members, bad JSON or deep nesting make the whole result null. Intents archive
 * their parameters under "parameters" and keep only those their definition declares and that
 * decode as the declared class. The last test checks Coder::decodeInteger directly: it separates a
 * missing value from a failed one.
 */
#include "platform/intentkit/ClassRegistry.h"
#include "platform/intentkit/INIntent.h"
#include "platform/intentkit/INIntentDefinition.h"
#include "platform/intentkit/INIntentResponse.h"
#include "platform/intentkit/INObject.h"
#include "platform/intentkit/KeyedArchiver.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// An intent whose "item" parameter holds an INObject, as a definition file declares it.
class ItemIntent : public INIntent {
public:
    // Both the "$class" written into archives and className() use this name, so it must match the
    // registered one.
    static constexpr const char* kClassName = "ItemIntent";
    static std::shared_ptr<ItemIntent> init() { return std::make_shared<ItemIntent>(); }
    // Returns null when decode reports failure, so a partly read intent is never handed back.
    static std::shared_ptr<ItemIntent> initWithCoder(Coder& coder) {
        auto intent = init();
        return intent->decode(coder) ? intent : nullptr;
    }
    static bool supportsSecureCoding() { return true; }
    std::string className() const override { return kClassName; }
};

class Archiving : public ::testing::Test {
protected:
    // Runs once before the suite. Decoding an ItemIntent needs both the class registration and the
    // parameter definition.
    static void SetUpTestSuite() {
        ClassRegistry::registerClass<ItemIntent, INIntent>();
        // Declares one parameter, "item", whose value must be an INObject.
        INIntentDefinitions::add({ItemIntent::kClassName, {{"item", INObject::kClassName, nullptr, nullptr}}});
    }
};

TEST_F(Archiving, ObjectRoundTripKeepsEveryField) {
    struct Case {
        const char* name;
        std::optional<std::string> identifier;
        std::string displayString;
        std::optional<std::string> hint;
    } cases[] = {
        {"all fields", "carbs", "Carbs", "karbs"},
        {"no identifier", std::nullopt, "Anything", std::nullopt},
        {"empty and non-ASCII", "", "Kohlenhydrate \xE2\x80\xA2 \xE7\xB3\x96", std::nullopt},
        {"quotes and braces", "a\"b", "{\"$class\":\"INIntent\"}", "\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases cover an empty identifier, which must stay distinct from an absent one,
        // multi-byte UTF-8 text, and a display string that itself looks like an archive, which
        // must come back as plain text.
        auto archive = KeyedArchiver::archivedDataWithRootObject(INObject::initWithIdentifier(c.identifier, c.displayString, c.hint));
        ASSERT_TRUE(archive);
        auto decoded = KeyedUnarchiver::unarchivedObjectOfClass<INObject>(*archive);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->className(), "INObject");
        EXPECT_EQ(decoded->identifier(), c.identifier);
        EXPECT_EQ(decoded->displayString(), c.displayString);
        EXPECT_EQ(decoded->pronunciationHint(), c.hint);
    }
}

// Trailing bytes after a NUL count as part of the text and fail it. 100 nested arrays exceed the
// nesting depth allowed. An INIntent is rejected when an INObject is requested. A display string
// that is missing or null fails the decode.
TEST_F(Archiving, BadArchivesDecodeToNothing) {
    struct Case {
        const char* name;
        std::string archive;
    } cases[] = {
        {"empty text", ""},
        // Read by its length: a NUL byte does not end the text.
        {"NUL and garbage after the object", std::string(R"({"$class":"INObject","displayString":"A"})") + '\0' + "x"},
        {"nested beyond any archive", R"({"$class":"INObject","displayString":"A","x":)" + std::string(100, '[') +
                                          std::string(100, ']') + "}"},
        {"not JSON", "{\"$class\":\"INObject\","},
        {"not an object", "[\"INObject\"]"},
        {"no class", R"({"identifier":"a","displayString":"A"})"},
        {"class not a text", R"({"$class":7,"displayString":"A"})"},
        {"unknown class", R"({"$class":"NoSuchClass","displayString":"A"})"},
        {"class outside the allowed one", R"({"$class":"INIntent","parameters":{}})"},
        {"identifier of the wrong type", R"({"$class":"INObject","identifier":5,"displayString":"A"})"},
        {"display string missing", R"({"$class":"INObject","identifier":"a"})"},
        {"display string null", R"({"$class":"INObject","identifier":"a","displayString":null})"},
        {"hint of the wrong type", R"({"$class":"INObject","displayString":"A","pronunciationHint":[]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyedUnarchiver::unarchivedObjectOfClass<INObject>(c.archive), nullptr);
    }
}

TEST_F(Archiving, IntentParametersRoundTripAsTheirDeclaredClass) {
    auto intent = ItemIntent::init();
    intent->setValueForParameter("item", INObject::initWithIdentifier("x", "X"));
    auto decoded = KeyedUnarchiver::unarchivedObjectOfClass<ItemIntent>(*KeyedArchiver::archivedDataWithRootObject(intent));
    ASSERT_TRUE(decoded);
    auto item = std::dynamic_pointer_cast<INObject>(decoded->valueForParameter("item"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->identifier(), "x");
    EXPECT_EQ(item->displayString(), "X");
}

// A missing or null "parameters" still decodes. A non-object "parameters" fails the whole intent.
// A bad, undeclared or wrongly classed entry is only dropped.
TEST_F(Archiving, IntentKeepsOnlyDeclaredParametersThatDecode) {
    struct Case {
        const char* name;
        const char* archive;
        bool decodes;
        bool hasItem;
    } cases[] = {
        {"no parameters member", R"({"$class":"ItemIntent"})", true, false},
        {"null parameters", R"({"$class":"ItemIntent","parameters":null})", true, false},
        {"parameters not an object", R"({"$class":"ItemIntent","parameters":[1]})", false, false},
        {"undeclared parameter", R"({"$class":"ItemIntent","parameters":{"other":{"$class":"INObject","displayString":"A"}}})",
         true, false},
        {"item of another class", R"({"$class":"ItemIntent","parameters":{"item":{"$class":"INIntent"}}})", true, false},
        {"item that does not decode", R"({"$class":"ItemIntent","parameters":{"item":{"$class":"INObject"}}})", true, false},
        {"item", R"({"$class":"ItemIntent","parameters":{"item":{"$class":"INObject","displayString":"A"}}})", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto intent = KeyedUnarchiver::unarchivedObjectOfClass<ItemIntent>(c.archive);
        ASSERT_EQ(intent != nullptr, c.decodes);
        if (intent) {
            EXPECT_EQ(intent->valueForParameter("item") != nullptr, c.hasItem);
            EXPECT_EQ(intent->valueForParameter("other"), nullptr);
        }
    }
}

// Setting nullptr removes the name from parameterNames instead of storing a null value.
TEST_F(Archiving, SettingNoValueRemovesTheParameter) {
    auto intent = ItemIntent::init();
    intent->setValueForParameter("item", INObject::init());
    EXPECT_EQ(intent->parameterNames(), std::vector<std::string>{"item"});
    intent->setValueForParameter("item", nullptr);
    EXPECT_TRUE(intent->parameterNames().empty());
    EXPECT_EQ(intent->valueForParameter("item"), nullptr);
}

// The user activity's type and title survive the round trip. An archive with no activity member
// gives a null activity rather than a failure.
TEST_F(Archiving, ResponseKeepsItsUserActivity) {
    auto response = INIntentResponse::init();
    auto activity = UserActivity::initWithActivityType("com.vimo.widget");
    activity->setTitle("Water");
    response->setUserActivity(activity);
    auto decoded =
        KeyedUnarchiver::unarchivedObjectOfClass<INIntentResponse>(*KeyedArchiver::archivedDataWithRootObject(response));
    ASSERT_TRUE(decoded);
    ASSERT_TRUE(decoded->userActivity());
    EXPECT_EQ(decoded->userActivity()->activityType(), "com.vimo.widget");
    EXPECT_EQ(decoded->userActivity()->title(), "Water");

    auto without = KeyedUnarchiver::unarchivedObjectOfClass<INIntentResponse>(R"({"$class":"INIntentResponse"})");
    ASSERT_TRUE(without);
    EXPECT_EQ(without->userActivity(), nullptr);
}

// 9223372036854775807 is INT64_MAX and decodes; one more overflows. Overflow, a real number and
// text all set failed(), while null and an absent key give std::nullopt without failing.
TEST_F(Archiving, IntegersBeyondRangeFailTheArchive) {
    struct Case {
        const char* name;
        const char* json;
        std::optional<int64_t> value;
        bool failed;
    } cases[] = {
        {"integer", R"({"n":-4})", -4, false},
        {"largest", R"({"n":9223372036854775807})", INT64_MAX, false},
        {"too large", R"({"n":9223372036854775808})", std::nullopt, true},
        {"real", R"({"n":1.5})", std::nullopt, true},
        {"text", R"({"n":"4"})", std::nullopt, true},
        {"null", R"({"n":null})", std::nullopt, false},
        {"absent", R"({})", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Coder coder(nlohmann::json::parse(c.json));
        EXPECT_EQ(coder.decodeInteger("n"), c.value);
        EXPECT_EQ(coder.failed(), c.failed);
    }
}

}  // namespace

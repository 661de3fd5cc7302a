/*
 * Runs the Sundrel executable as a child through ProgramSession and checks its line protocol. Each
 * request is one JSON line with id, method, intent and parameter. Each answer is one JSON line
 * echoing the id, with either a result or an error. The tests cover both intents' options and
 * defaults, display strings that follow the app language in the group's user defaults, malformed
 * and oversized lines, a failed write, and the principal class from Info.plist. They also check
 * which functions and resources the built program carries. Each session runs over its own
 * TestAppGroups root.
 */
#include "ProgramSession.h"
#include "platform/foundation/Bundle.h"
#include "tests/support/TestBundle.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using vimo::test::ProgramSession;
using vimo::test::ProgramStreams;
using vimo::test::TestAppGroups;

// The built program; its directory is also the bundle whose .lproj tables and files the tests read
// and check.
const std::filesystem::path kSundrel = SUNDREL_EXECUTABLE;

// Sundrel (or a copy of it) with the test's app-group containers, never the
// user's: it opens the group's user defaults for the app language.
ProgramSession startSundrel(const TestAppGroups& groups, std::map<std::string, std::string> environment = {},
                            const ProgramStreams& streams = {}, const std::filesystem::path& executable = kSundrel) {
    // Set after the caller's entries, so it overrides any APP_GROUP_CONTAINERS passed in and every
    // session points at the test's groups.
    environment["APP_GROUP_CONTAINERS"] = groups.root().string();
    return ProgramSession(executable, environment, {}, streams);
}

// Sends one line and parses one answer line. A failed write, or no answer within readLine's
// default time-out, records a failure and returns null JSON.
json ask(ProgramSession& sundrel, const std::string& line) {
    auto answer = sundrel.writeLine(line) ? sundrel.readLine() : std::nullopt;
    if (!answer) {
        ADD_FAILURE() << "no answer to " << line.substr(0, 200);
        return nullptr;
    }
    return json::parse(*answer);
}

// Builds a well-formed request; every test asks about the parameter "type".
std::string question(int id, const char* method, const char* intent) {
    return json{{"id", id}, {"method", method}, {"intent", intent}, {"parameter", "type"}}.dump();
}

// For each intent, provideOptions must give one untitled section with the identifiers in this
// order and non-empty texts. defaultValue must name one of those identifiers, with the same
// display string as in the list. Ids keep rising across both intents, so each answer is matched to
// its own question.
TEST(Sundrel, AnswersBothQuestionsForBothIntents) {
    struct Case {
        const char* intent;
        std::vector<std::string> identifiers;
        const char* defaultIdentifier;
    } cases[] = {
        {"OneCircleWidgetIntent", {"calories", "carbs", "protein", "fat", "water", "fasting"}, "carbs"},
        {"FoodListTypeIntent", {"Recent", "Favorites"}, "Favorites"},
    };
    TestAppGroups groups;
    ProgramSession sundrel(startSundrel(groups));
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intent);
        auto options = ask(sundrel, question(++id, "provideOptions", c.intent));
        EXPECT_EQ(options["id"], id);
        ASSERT_TRUE(options["result"]["sections"].is_array()) << options;
        ASSERT_EQ(options["result"]["sections"].size(), 1u);
        const auto& section = options["result"]["sections"][0];
        EXPECT_TRUE(section["title"].is_null());
        std::vector<std::string> identifiers;
        std::map<std::string, std::string> displayStrings;
        for (const auto& item : section["items"]) {
            identifiers.push_back(item["identifier"]);
            displayStrings[item["identifier"]] = item["displayString"];
            EXPECT_FALSE(item["displayString"].get<std::string>().empty());
        }
        EXPECT_EQ(identifiers, c.identifiers);

        auto fallback = ask(sundrel, question(++id, "defaultValue", c.intent));
        EXPECT_EQ(fallback["id"], id);
        EXPECT_EQ(fallback["result"]["identifier"], c.defaultIdentifier);
        EXPECT_EQ(fallback["result"]["displayString"], displayStrings[c.defaultIdentifier]);
    }
    EXPECT_EQ(sundrel.finish(), 0);
}

std::vector<std::string> displayStrings(const json& options) {
    std::vector<std::string> texts;
    for (const auto& item : options["result"]["sections"][0]["items"]) texts.push_back(item["displayString"]);
    return texts;
}

// The option texts as the bundle's own table of a language holds them.
std::vector<std::string> tableTexts(const std::string& language, std::initializer_list<const char*> keys) {
    // Reads the strings straight from the language's .lproj directory beside the program, so the
    // expected texts do not depend on the test's own locale. A missing table gives empty texts.
    auto table = platform::Bundle::bundleWithPath(kSundrel.parent_path() / (language + ".lproj"));
    std::vector<std::string> texts;
    for (const char* key : keys) texts.push_back(table ? table->localizedStringForKey(key, std::nullopt, std::nullopt) : "");
    return texts;
}

// Sundrel starts with LANGUAGE en, and new user_language_code values are written into the group's
// user defaults between requests. Each later answer must use the new table, so the language is
// read per request. Requiring the English and German texts to differ keeps the test from passing
// when both tables are missing and every text is empty.
TEST(Sundrel, DisplayStringsFollowTheAppLanguageBetweenRequests) {
    const auto english = tableTexts("en", {"energy", "carbs", "protein", "fat", "water", "fasting.widget.title"});
    const auto german = tableTexts("de", {"energy", "carbs", "protein", "fat", "water", "fasting.widget.title"});
    ASSERT_NE(english, german);
    TestAppGroups groups;
    ProgramSession sundrel(startSundrel(groups, {{"LANGUAGE", "en"}}));

    EXPECT_EQ(displayStrings(ask(sundrel, question(1, "provideOptions", "OneCircleWidgetIntent"))), english);
    groups.writeUserDefaults({{"user_language_code", platform::Value("de")}});
    EXPECT_EQ(displayStrings(ask(sundrel, question(2, "provideOptions", "OneCircleWidgetIntent"))), german);
    EXPECT_EQ(ask(sundrel, question(3, "defaultValue", "FoodListTypeIntent"))["result"]["displayString"],
              tableTexts("de", {"favorites"})[0]);
    groups.writeUserDefaults({{"user_language_code", platform::Value("ru")}});
    EXPECT_EQ(ask(sundrel, question(4, "defaultValue", "OneCircleWidgetIntent"))["result"]["displayString"],
              tableTexts("ru", {"carbs"})[0]);
    EXPECT_EQ(sundrel.finish(), 0);
}

// Each bad line must get an error code, a non-empty message and no result. The id is echoed only
// where the line parsed to an object carrying one; otherwise it is null. Passing an option class
// name as the intent counts as an unknown intent.
TEST(Sundrel, MalformedLinesGetAnErrorAndTheLoopGoesOn) {
    struct Case {
        const char* name;
        std::string line;
        json id;
        const char* code;
    } cases[] = {
        {"empty line", "", nullptr, "emptyRequest"},
        {"not JSON", "provideOptions OneCircleWidgetIntent", nullptr, "invalidJSON"},
        {"cut short", R"({"id":1,"method":"provideOptions")", nullptr, "invalidJSON"},
        {"not an object", R"(["provideOptions"])", nullptr, "invalidRequest"},
        {"unknown method", R"({"id":2,"method":"provideDefault","intent":"FoodListTypeIntent","parameter":"type"})", 2, "unknownMethod"},
        {"unknown intent", R"({"id":3,"method":"defaultValue","intent":"WaterIntent","parameter":"type"})", 3, "unknownIntent"},
        {"option class as intent", R"({"id":4,"method":"defaultValue","intent":"FoodListType","parameter":"type"})", 4, "unknownIntent"},
        {"unknown parameter", R"({"id":"p","method":"provideOptions","intent":"FoodListTypeIntent","parameter":"types"})", "p",
         "unknownParameter"},
        {"missing method", R"({"id":5,"intent":"FoodListTypeIntent","parameter":"type"})", 5, "missingField"},
        {"missing intent", R"({"id":6,"method":"defaultValue","parameter":"type"})", 6, "missingField"},
        {"missing parameter", R"({"id":7,"method":"provideOptions","intent":"OneCircleWidgetIntent"})", 7, "missingField"},
        {"intent not text", R"({"id":8,"method":"provideOptions","intent":{},"parameter":"type"})", 8, "invalidField"},
    };
    TestAppGroups groups;
    ProgramSession sundrel(startSundrel(groups));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto answer = ask(sundrel, c.line);
        EXPECT_EQ(answer["id"], c.id);
        EXPECT_EQ(answer["error"]["code"], c.code) << answer;
        EXPECT_FALSE(answer["error"]["message"].get<std::string>().empty());
        EXPECT_FALSE(answer.contains("result"));
        // The next question is answered as if nothing had happened.
        EXPECT_EQ(ask(sundrel, question(100, "defaultValue", "FoodListTypeIntent"))["result"]["identifier"], "Favorites");
    }
    EXPECT_EQ(sundrel.finish(), 0);
}

// /dev/full fails every write with "No space left on device", so the first answer cannot be
// written. The program must exit with status 1 and say so on standard error, which is kept in a
// file.
TEST(Sundrel, AnAnswerThatCannotBeWrittenEndsTheProgramWithAMessage) {
    TestAppGroups groups;
    ProgramSession sundrel(startSundrel(groups, {}, {.output = "/dev/full", .keepErrors = true}));
    ASSERT_TRUE(sundrel.writeLine(question(1, "defaultValue", "FoodListTypeIntent")));
    EXPECT_EQ(sundrel.finish(), 1);
    EXPECT_NE(sundrel.errors().find("Sundrel: standard output: No space left on device\n"), std::string::npos)
        << sundrel.errors();
}

// The padding of 1048576 - 200 bytes plus the other fields keeps the first line under the
// 1048576-byte limit, so it is answered. The 8 MiB line is refused by its length, and the 3 MiB
// line of braces gets the invalidRequest code. A thousand braces fit the limit but are refused for
// nesting deeper than 64 levels. A normal question is still answered afterwards, and nothing
// follows the last answer.
TEST(Sundrel, LongLinesAreReadWholeUpToTheirLimit) {
    TestAppGroups groups;
    ProgramSession sundrel(startSundrel(groups));
    json padded = {{"id", 1}, {"method", "defaultValue"}, {"intent", "OneCircleWidgetIntent"},
                   {"parameter", "type"}, {"padding", std::string((1 << 20) - 200, 'p')}};
    EXPECT_EQ(ask(sundrel, padded.dump())["result"]["identifier"], "carbs");
    padded["padding"] = std::string(8 << 20, 'p');
    EXPECT_EQ(ask(sundrel, padded.dump())["error"]["message"], "the line is longer than 1048576 bytes");
    EXPECT_EQ(ask(sundrel, std::string(3 << 20, '{'))["error"]["code"], "invalidRequest");
    EXPECT_EQ(ask(sundrel, std::string(1000, '{'))["error"]["message"], "the line nests deeper than 64 levels");
    EXPECT_EQ(ask(sundrel, question(2, "provideOptions", "FoodListTypeIntent"))["result"]["sections"][0]["items"].size(), 2u);
    EXPECT_EQ(sundrel.finish(), 0);
    EXPECT_EQ(sundrel.readLine(std::chrono::seconds(1)), std::nullopt);  // nothing after the last answer
}

// Each case copies the program into a fresh directory with an Info.plist naming a principal class.
// A known class answers. An unknown name makes the program exit with status 1. A class with no
// intents handler exits with 0, and any answer it gives must carry unknownMethod. The write or the
// read may fail when the program ended early, so the request is sent without ask and no answer is
// allowed.
TEST(Sundrel, PrincipalClassComesFromTheBundleInformation) {
    struct Case {
        const char* name;
        const char* principal;
        int status;
        bool answers;
    } cases[] = {
        {"IntentHandler", "IntentHandler", 0, true},
        {"unknown class", "IntentHandlers", 1, false},
        {"no intents handler", "OneCircleWidgetType", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vimo::test::TempDir bundle;
        std::filesystem::copy_file(kSundrel, bundle / "Sundrel");
        vimo::test::writeFile(bundle / "Info.plist",
                              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                          "<key>NSExtension</key><dict><key>NSExtensionPrincipalClass</key><string>") +
                                  c.principal + "</string></dict></dict></plist>\n");
        TestAppGroups groups;
        ProgramSession sundrel(startSundrel(groups, {}, {}, bundle / "Sundrel"));
        auto answer = sundrel.writeLine(question(1, "defaultValue", "FoodListTypeIntent")) ? sundrel.readLine()
                                                                                            : std::nullopt;
        if (c.answers) {
            ASSERT_TRUE(answer);
            EXPECT_EQ(json::parse(*answer)["result"]["identifier"], "Favorites");
        } else if (answer) {
            EXPECT_EQ(json::parse(*answer)["error"]["code"], "unknownMethod");
        }
        EXPECT_EQ(sundrel.finish(), c.status);
    }
}

}  // namespace

// nm must list each named function among the program's defined symbols and no FastingDataViewModel
// symbol at all. find matches substrings, so any overload or member under these names counts.
TEST(Sundrel, CarriesWhatTheHostAppReachesByNameAndNoViewModel) {
    std::string functions = vimo::test::definedFunctions(kSundrel);
    ASSERT_FALSE(functions.empty()) << "nm listed nothing";
    for (const char* name : {"vimo::Settings::describeMessages", "vimo::Settings::save", "vimo::Settings::resetSettings",
                             "vimo::WidgetManager::reloadAllTimelines",
                             "vimo::FormattingHelper::metricQuantityString", "vimo::FractionFormatter::format",
                             "vimo::registerHostAppClasses"}) {
        EXPECT_NE(functions.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(functions.find("vimo::FastingDataViewModel"), std::string::npos);
}

// The program's directory must hold the plists, the English table and the German and Russian
// folders, and must not hold any of the listed resources.
TEST(Sundrel, BundleHoldsOnlyWhatSundrelReads) {
    const std::filesystem::path bundle = kSundrel.parent_path();
    for (const char* present : {"Info.plist", "Settings.plist", "en.lproj/Localizable.strings", "de.lproj", "ru.lproj"})
        EXPECT_TRUE(std::filesystem::exists(bundle / present)) << present;
    for (const char* absent : {"Colors.json", "Fonts.json", "fonts.conf", "Images", "CustomServings.plist"})
        EXPECT_FALSE(std::filesystem::exists(bundle / absent)) << absent;
}

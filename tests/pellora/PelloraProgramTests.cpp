/*
 * Drives the Pellora widget program as a child process through ProgramSession, one JSON request
 * per written line and one JSON answer per read line. Device state (clock, time zone, language,
 * container root) is passed as environment, and fixtures write the app-group containers before the
 * program starts. Helpers walk an answer's render tree depth first to collect link URLs, joined
 * text runs, numbers and state figures. The tests cover describe, timelines and reload times,
 * error codes that leave the loop running, non-finite data, consistency beside a concurrent
 * writer, and failures at startup, on output and on storage that cannot be written.
 */
#include "tests/sundrel/ProgramSession.h"
#include "tests/support/AppGroupFixture.h"
#include "tests/support/PrivateMounts.h"
#include "tests/support/StoreWriterProcess.h"
#include "tests/support/TempDir.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/TimeZone.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sys/wait.h>
#include <thread>

namespace {

using nlohmann::json;
using vimo::test::AppGroupFixture;
using vimo::test::ProgramSession;

// The .lproj string tables are looked up in this executable's folder, so the expected texts come
// from the same build.
const std::filesystem::path kPellora = PELLORA_EXECUTABLE;

// The program on a device in Berlin whose clock shows `clock`, reading the
// containers under `root`.
ProgramSession pellora(const std::filesystem::path& root, const std::string& clock = "2026-03-05T09:00:00Z") {
    // The default clock, 09:00Z, is also the entry date the error-handling test expects from a
    // placeholder request.
    return ProgramSession(kPellora, {{"APP_GROUP_CONTAINERS", root.string()},
                                     {"PLATFORM_CLOCK", clock},
                                     {"TZ", "Europe/Berlin"},
                                     {"LANGUAGE", "en"},
                                     {"PLATFORM_OS_VERSION", "17.0"}});
}

// Reading is skipped when the write fails. A missing answer is recorded as a non-fatal failure and
// yields JSON null, so the test goes on and its later checks fail on the missing members.
json ask(ProgramSession& program, const json& request) {
    auto answer = program.writeLine(request.dump()) ? program.readLine() : std::nullopt;
    if (!answer) {
        ADD_FAILURE() << "no answer to " << request.dump().substr(0, 200);
        return nullptr;
    }
    return json::parse(*answer);
}

// The texts of a language's table in the assembled bundle.
std::string tableText(const std::string& language, const std::string& key) {
    // An empty string stands for a language whose bundle cannot be opened, which is why the
    // describe test also requires a non-empty title.
    auto table = platform::Bundle::bundleWithPath(kPellora.parent_path() / (language + ".lproj"));
    return table ? table->localizedStringForKey(key, std::nullopt, std::nullopt) : "";
}

// Every node of a render tree's JSON, depth first.
void eachNode(const json& node, const std::function<void(const json&)>& visit) {
    // Each node is visited before its children, so callers see texts and links in tree order.
    visit(node);
    if (node.contains("children"))
        for (const auto& child : node["children"]) eachNode(child, visit);
}

std::vector<std::string> linkURLs(const json& tree) {
    std::vector<std::string> urls;
    eachNode(tree["root"], [&](const json& node) {
        if (node["kind"] == "link") urls.push_back(node["url"]);
    });
    return urls;
}

std::vector<std::string> texts(const json& tree) {
    std::vector<std::string> all;
    eachNode(tree["root"], [&](const json& node) {
        if (node["kind"] != "text") return;
        std::string text;
        // A text node's runs are joined into one string. For example, runs "250 ml" and " over"
        // give "250 ml over".
        for (const auto& run : node["text"]["runs"]) text += run["text"].get<std::string>();
        all.push_back(text);
    });
    return all;
}

// The expected widgets are listed in the order describe must give them. "Food Widget" keeps its
// space, and intent is null for the widgets without configuration.
TEST(Pellora, DescribeListsTheFiveWidgetsInOrderInTheUsersLanguage) {
    struct Widget {
        const char* kind;
        const char* texts;
        std::vector<std::string> families;
        json intent;
    } widgets[] = {
        {"FourCirclesWidget", "nutrients", {"systemSmall", "systemMedium", "systemLarge"}, nullptr},
        {"OneCircleWidget", "circle", {"systemSmall"}, "OneCircleWidgetIntent"},
        {"WaterWidget", "water", {"systemSmall", "systemMedium"}, nullptr},
        {"FastingWidget", "fasting", {"systemSmall", "systemMedium"}, nullptr},
        {"Food Widget", "food", {"systemMedium", "systemLarge"}, "FoodListTypeIntent"},
    };
    // One program answers both languages, so the German answer shows that user_language_code is
    // read again for each request after the defaults are rewritten.
    vimo::test::TestAppGroups groups;
    auto program = pellora(groups.root());
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        if (std::string(language) != "en") groups.writeUserDefaults({{"user_language_code", platform::Value(language)}});
        auto answer = ask(program, {{"id", language}, {"method", "describe"}});
        EXPECT_EQ(answer["id"], language);
        const auto& described = answer["result"]["widgets"];
        ASSERT_EQ(described.size(), std::size(widgets)) << answer;
        for (size_t i = 0; i < std::size(widgets); ++i) {
            const auto& w = widgets[i];
            SCOPED_TRACE(w.kind);
            EXPECT_EQ(described[i]["kind"], w.kind);
            EXPECT_EQ(described[i]["supportedFamilies"], w.families);
            EXPECT_EQ(described[i]["intent"], w.intent);
            // Expected names and descriptions are read from the built tables under the keys
            // "fasting.widgets14.title." and "fasting.widgets14.description." plus the widget's
            // texts entry.
            auto title = tableText(language, std::string("fasting.widgets14.title.") + w.texts);
            auto description = tableText(language, std::string("fasting.widgets14.description.") + w.texts);
            EXPECT_FALSE(title.empty());
            EXPECT_EQ(described[i]["displayName"], title);
            EXPECT_EQ(described[i]["description"], description);
        }
    }
    EXPECT_EQ(program.finish(), 0);
}

TEST(Pellora, WaterTimelineDrawsTheContainersWaterAndReloadsAtMidnight) {
    // In March before the change to summer time, Berlin is at UTC+1, so 22:59Z is 23:59 local and
    // local midnight is 23:00Z.
    platform::ScopedTimeZone zone("Europe/Berlin");
    AppGroupFixture fixture;
    // 2250 ml drunk against the 2000 ml goal set below gives the 250 ml over that the text check
    // looks for.
    fixture.day("2026-03-05", {.currentWater = 2250});
    fixture.settings({{"goalWater", platform::Value(2000)}, {"waterUnits", platform::Value(0)}});
    fixture.userDefaults({{"calculatorfinish", platform::Value(true)}, {"last_water_serving", platform::Value(2)}});
    fixture.write();

    auto program = pellora(fixture.groups().root(), "2026-03-05T22:59:00Z");
    struct Case {
        const char* family;
        json size;
        std::vector<std::string> links;
        const char* widgetURL;
    } cases[] = {
        {"systemSmall", {{"width", 170}, {"height", 170}}, {"vimo://widget/water"}, "vimo://widget/water/add/2"},
        {"systemMedium",
         {{"width", 364}, {"height", 170}},
         {"vimo://widget/water", "vimo://widget/water/add/0", "vimo://widget/water/add/1", "vimo://widget/water/add/2"},
         "vimo://widget/water"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        auto answer = ask(program, {{"id", 1}, {"method", "timeline"}, {"kind", "WaterWidget"}, {"family", c.family}});
        const auto& result = answer["result"];
        ASSERT_EQ(result["entries"].size(), 1u) << answer.dump().substr(0, 500);
        // The timeline is reloaded after local midnight, when the water day changes.
        EXPECT_EQ(result["policy"], (json{{"kind", "after"}, {"date", "2026-03-05T23:00:00Z"}}));
        const auto& entry = result["entries"][0];
        EXPECT_EQ(entry["date"], "2026-03-05T22:59:00Z");
        const auto& tree = entry["view"];
        EXPECT_EQ(tree["size"], c.size);
        EXPECT_EQ(linkURLs(tree), c.links);
        EXPECT_EQ(tree["widgetURL"], c.widgetURL);
        // 250 ml over the goal of 2000 ml.
        auto shown = texts(tree);
        // The search needs one text holding both the number and the English word for "over" from
        // the table.
        EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                               [](const std::string& t) { return t.find("250") != std::string::npos &&
                                                                 t.find(tableText("en", "over")) != std::string::npos; }),
                  shown.end())
            << json(shown);
    }
    EXPECT_EQ(program.finish(), 0);
}

// "cup" is a metric serving unit and a plural entry of the string table, so
// its looked-up text is the format "%#@name@" with the entry's variants hidden
// at its end; the food row once showed them ("2%#@name@" and a JSON text).
TEST(Pellora, AFoodRowShowsAPluralUnitAsTheWordForItsCount) {
    platform::ScopedTimeZone zone("Europe/Berlin");
    // Each language has its own plural form for a count of 2. Russian uses "чашки" for counts
    // ending in 2.
    const std::pair<const char*, const char*> cases[] = {{"en", " • 2 cups"}, {"de", " • 2 Tassen"}, {"ru", " • 2 чашки"}};
    for (const auto& [language, metricText] : cases) {
        SCOPED_TRACE(language);
        AppGroupFixture fixture;
        // The serving's metric part is 2 "cup", which is the plural table entry that the row must
        // turn into a word.
        fixture.day("2026-03-05").meal({.food = vimo::test::fixture::Food{.name = "Milk"},
                                        .at = "08:00",
                                        .serving = vimo::test::fixture::Serving{.carbohydrate = 5,
                                                                                .numberOfUnits = 1,
                                                                                .measurementDescription = "glass",
                                                                                .metricServingAmount = 2,
                                                                                .metricServingUnit = "cup"}});
        fixture.userDefaults(
            {{"user_language_code", platform::Value(language)}, {"is_carbs_priority", platform::Value(true)}});
        fixture.write();

        auto program = pellora(fixture.groups().root(), "2026-03-05T09:00:00Z");
        json request = {{"id", 1},
                        {"method", "timeline"},
                        {"kind", "Food Widget"},
                        {"family", "systemMedium"},
                        {"configuration", {{"type", {{"identifier", "Recent"}, {"displayString", "Recent"}}}}}};
        // The raw line is read instead of calling ask, so its bytes can be searched before
        // parsing.
        ASSERT_TRUE(program.writeLine(request.dump()));
        auto line = program.readLine();
        ASSERT_TRUE(line);
        // U+FDD0 and U+FDD1, the markers around the hidden variants, and the format itself.
        EXPECT_EQ(line->find("\xEF\xB7\x90"), std::string::npos) << line->substr(0, 300);
        EXPECT_EQ(line->find("\xEF\xB7\x91"), std::string::npos);
        EXPECT_EQ(line->find("%#@"), std::string::npos);
        auto answer = json::parse(*line);
        ASSERT_TRUE(answer.contains("result")) << line->substr(0, 300);
        auto shown = texts(answer["result"]["entries"][0]["view"]);
        // The food's name and a row ending in the metric text must both appear.
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Milk"), shown.end()) << json(shown);
        EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                               [suffix = metricText](const std::string& t) { return t.ends_with(suffix); }),
                  shown.end())
            << json(shown);
        EXPECT_EQ(program.finish(), 0);
    }
}

TEST(Pellora, WaterReloadFollowsTheCalendarDay) {
    struct Case {
        const char* clock;
        const char* reload;
    } cases[] = {
        {"2026-03-05T22:59:00Z", "2026-03-05T23:00:00Z"},  // 23:59, a minute to midnight
        {"2026-03-04T23:00:00Z", "2026-03-05T23:00:00Z"},  // midnight: a whole day
        {"2026-03-28T23:00:00Z", "2026-03-29T22:00:00Z"},  // 23 hours on the day clocks go forward
        {"2026-10-24T22:00:00Z", "2026-10-25T23:00:00Z"},  // 25 hours on the day they go back
    };
    vimo::test::TestAppGroups groups;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        // Each case starts a new program because the clock is fixed by the environment at launch.
        auto program = pellora(groups.root(), c.clock);
        auto answer = ask(program, {{"method", "timeline"}, {"kind", "WaterWidget"}, {"family", "systemSmall"}});
        EXPECT_EQ(answer["result"]["policy"], (json{{"kind", "after"}, {"date", c.reload}})) << answer.dump().substr(0, 300);
        EXPECT_EQ(answer["result"]["entries"][0]["date"], c.clock);
    }
}

// Each bad line is followed by a valid placeholder request, whose answer shows that the request
// loop survived the error.
TEST(Pellora, BadRequestsGetAnErrorAndTheLoopGoesOn) {
    struct Case {
        const char* name;
        std::string line;
        const char* code;
    } cases[] = {
        {"kind without its space", R"({"id":1,"method":"timeline","kind":"FoodWidget","family":"systemMedium"})",
         "unknownKind"},
        {"family the widget lacks", R"({"id":1,"method":"timeline","kind":"WaterWidget","family":"systemLarge"})",
         "unsupportedFamily"},
        {"family name unknown", R"({"id":1,"method":"snapshot","kind":"WaterWidget","family":"small"})", "invalidField"},
        {"configuration of a static widget",
         R"({"id":1,"method":"timeline","kind":"WaterWidget","family":"systemSmall","configuration":{"type":{"identifier":"water"}}})",
         "invalidField"},
        {"configuration not an object",
         R"({"id":1,"method":"timeline","kind":"OneCircleWidget","family":"systemSmall","configuration":"fasting"})",
         "invalidField"},
        {"option not an object",
         R"({"id":1,"method":"timeline","kind":"OneCircleWidget","family":"systemSmall","configuration":{"type":"fasting"}})",
         "invalidField"},
        {"parameter the intent lacks",
         R"({"id":1,"method":"placeholder","kind":"Food Widget","family":"systemLarge","configuration":{"list":{"identifier":"Recent"}}})",
         "unknownParameter"},
        {"display size not positive",
         R"({"id":1,"method":"placeholder","kind":"WaterWidget","family":"systemSmall","displaySize":{"width":0,"height":170}})",
         "invalidField"},
        {"missing kind", R"({"id":1,"method":"placeholder","family":"systemSmall"})", "missingField"},
        {"not JSON", "timeline WaterWidget", "invalidJSON"},
    };
    vimo::test::TestAppGroups groups;
    auto program = pellora(groups.root());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The raw line is written instead of using ask, because one case is not JSON at all.
        auto answer = program.writeLine(c.line) ? program.readLine() : std::nullopt;
        ASSERT_TRUE(answer);
        auto parsed = json::parse(*answer);
        EXPECT_EQ(parsed["error"]["code"], c.code) << *answer;
        // An error answer carries no result member.
        EXPECT_FALSE(parsed.contains("result"));
        auto next = ask(program, {{"id", 2}, {"method", "placeholder"}, {"kind", "WaterWidget"}, {"family", "systemSmall"}});
        EXPECT_EQ(next["result"]["entry"]["date"], "2026-03-05T09:00:00Z");
    }
    EXPECT_EQ(program.finish(), 0);
}

// Every number of the answer, depth first, with a path for the failure message.
void eachValue(const json& value, const std::string& path, const std::function<void(const json&, const std::string&)>& visit) {
    visit(value, path);
    if (value.is_object())
        for (const auto& [key, member] : value.items()) eachValue(member, path + "." + key, visit);
    else if (value.is_array())
        for (size_t i = 0; i < value.size(); ++i) eachValue(value[i], path + "[" + std::to_string(i) + "]", visit);
}

// A damaged container (goals that are not finite, amounts whose products
// overflow) still gives every widget a picture made of finite numbers.
TEST(Pellora, NonFiniteGoalsAndAmountsNeverReachAnAnswer) {
    platform::ScopedTimeZone zone("Europe/Berlin");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Multiplying any two of these values overflows to infinity; for example, quantity 1e308 times
    // 1e308 calories exceeds the largest double.
    const vimo::test::fixture::Serving huge{.calories = 1e308, .carbohydrate = 1e308, .protein = 1e308, .fat = 1e308,
                                            .numberOfUnits = 1e308, .measurementDescription = "cup",
                                            .metricServingAmount = 1e308, .metricServingUnit = "ml"};
    AppGroupFixture fixture;
    fixture.settings({{"goalCalories", nan}, {"goalProtein", inf}, {"goalNetCarbs", -inf}, {"goalFat", nan},
                      {"goalWater", inf}, {"waterUnits", 1}});
    fixture.userDefaults({{"calculatorfinish", true}, {"kVimoWaterWidget", true}, {"kVimoFastingWidget", true},
                          {"kVimoBreakdownByMeals", true}});
    fixture.day("2026-03-05", {.currentCalories = inf, .currentNetCarbs = nan, .currentProteins = 1e308,
                               .currentFat = -inf, .currentWater = inf})
        .meal({.food = vimo::test::fixture::Food{.name = "Huge", .servings = {huge}, .defaultServing = huge},
               .slot = 1, .at = "08:00", .serving = huge, .quantity = 1e308});
    fixture.favoriteFood({.name = "Huge", .servings = {huge}, .defaultServing = huge, .uuid = "F1"});
    fixture.fast({.start = "2026-03-05 06:00", .end = "2026-03-05 22:00", .goal = inf, .isFastEnded = false});
    fixture.write();

    auto program = pellora(fixture.groups().root(), "2026-03-05T10:00:00Z");
    auto widgets = ask(program, {{"id", 0}, {"method", "describe"}})["result"]["widgets"];
    ASSERT_EQ(widgets.size(), 5u);
    // Widgets missing from this map are asked once with no configuration, the null option. Listed
    // widgets are asked once per option.
    const std::map<std::string, std::vector<json>> configurations = {
        {"OneCircleWidget", {"calories", "carbs", "protein", "fat", "water", "fasting"}},
        {"Food Widget", {"Recent", "Favorites"}},
    };
    for (const auto& widget : widgets) {
        std::vector<json> options{nullptr};
        if (auto it = configurations.find(widget["kind"]); it != configurations.end()) options = it->second;
        for (const auto& family : widget["supportedFamilies"]) {
            for (const auto& option : options) {
                json request{{"id", 1}, {"method", "timeline"}, {"kind", widget["kind"]}, {"family", family}};
                if (!option.is_null())
                    request["configuration"] = {{"type", {{"identifier", option}, {"displayString", option}}}};
                SCOPED_TRACE(request.dump());
                auto answer = ask(program, request);
                ASSERT_TRUE(answer.contains("result")) << answer.dump().substr(0, 300);
                // No value may be null, every float must be finite, and no string may spell NaN or
                // infinity in any of these forms.
                eachValue(answer["result"], "result", [](const json& value, const std::string& path) {
                    EXPECT_FALSE(value.is_null()) << path;
                    if (value.is_number_float()) {
                        EXPECT_TRUE(std::isfinite(value.get<double>())) << path;
                    }
                    if (value.is_string()) {
                        auto text = value.get<std::string>();
                        for (const char* bad : {"NaN", "nan", "inf", "\u221E"})
                            EXPECT_EQ(text.find(bad), std::string::npos) << path << ": " << text;
                    }
                });
            }
        }
    }
    EXPECT_EQ(program.finish(), 0);
}

// The state numbers that an answer's figures carry (see the test below).
std::multiset<int> stateNumbers(const json& tree, const std::regex& figure, double fastStart) {
    std::multiset<int> numbers;
    std::smatch match;
    eachNode(tree["root"], [&](const json& node) {
        if (node["kind"] != "text") return;
        for (const auto& run : node["text"]["runs"]) {
            // A timer run is turned into whole minutes after the fast's start, less one second. A
            // timer of fastStart + 15001 seconds gives lround(15000 / 60) = 250. A text run counts
            // only when the whole run matches the figure, and then its first group is kept.
            if (run.contains("timer")) numbers.insert(static_cast<int>(std::lround((run["timer"].get<double>() - 1 - fastStart) / 60)));
            std::string text = run["text"];
            if (std::regex_match(text, match, figure)) numbers.insert(std::stoi(match[1]));
        }
    });
    return numbers;
}

// Beside a host app that commits back to back, every answer shows one state
// that it committed, however many fetches and faults it takes. The helper
// writer moves the diary from state n to n + 1 in each commit, and every
// figure of state n carries n: today's four amounts are n, the running fast
// ends n minutes after its start, and each recent food is named by its letter
// and n. Several programs answer at once, as widgets of the host ask.
TEST(Pellora, EveryAnswerShowsOneCommittedStateBesideAWriterCommittingBackToBack) {
    platform::ScopedTimeZone zone("Europe/Berlin");
    AppGroupFixture fixture;
    fixture.settings({{"goalCalories", 2000}, {"goalProtein", 1000}, {"goalNetCarbs", 1000}, {"goalFat", 1000},
                      {"activity", 1}, {"goal", 2}});
    fixture.userDefaults({{"calculatorfinish", true}, {"kVimoWaterWidget", false}, {"kVimoFastingWidget", true}});
    auto& today = fixture.day("2026-03-05", {.currentCalories = 100, .currentNetCarbs = 100, .currentProteins = 100,
                                             .currentFat = 100});
    for (const auto& [letter, at] : {std::pair{"A", "07:00"}, {"B", "07:30"}, {"C", "08:00"}})
        today.meal({.food = vimo::test::fixture::Food{.name = std::string(letter) + "100"},
                    .at = at,
                    .serving = vimo::test::fixture::Serving{.calories = 50, .carbohydrate = 2, .numberOfUnits = 1,
                                                            .measurementDescription = "serving"}});
    fixture.fast({.start = "2026-03-05 06:00", .end = "2026-03-05 07:40", .goal = 16, .isFastEnded = false,
                  .isFastTrackingEnded = false, .startDateOffset = 1, .endDateOffset = 1, .fastType = 0,
                  .uuid = "running"});
    fixture.write();
    // The start is taken as seconds since the reference date, the same scale that the timer runs
    // are compared on.
    const double fastStart = vimo::test::localDate("2026-03-05 06:00").timeIntervalSinceReferenceDate();

    // States 100 to 499, round and round.
    vimo::test::StoreWriterProcess writer(
        fixture.documents() / "VimoModel.sqlite", "churn",
        "UPDATE VimoDay SET currentCalories = 100 + (CAST(currentCalories AS INTEGER) - 99) % 400;"
        "UPDATE VimoDay SET currentProteins = currentCalories, currentNetCarbs = currentCalories,"
        "  currentFat = currentCalories;"
        "UPDATE VimoFasting SET endDate = startDate + 60 * (SELECT currentCalories FROM VimoDay);"
        "UPDATE VimoFood SET name = substr(name, 1, 1) || (SELECT CAST(currentCalories AS INTEGER) FROM VimoDay)");
    // Readers start only after the writer reports ready, so commits overlap the whole reading
    // phase.
    ASSERT_TRUE(writer.ready());

    struct Question {
        json request;
        std::regex figure;
        size_t figures;
    };
    // Each question pairs a request with the regex that picks figures out of text runs and the
    // number of figures a complete answer holds.
    const Question questions[] = {
        {{{"method", "snapshot"}, {"kind", "FourCirclesWidget"}, {"family", "systemMedium"}},
         std::regex("([0-9]+)g?"), 9},  // left and eaten of each circle, and the timer
        {{{"method", "snapshot"},
          {"kind", "Food Widget"},
          {"family", "systemMedium"},
          {"configuration", {{"type", {{"identifier", "Recent"}, {"displayString", "Recent"}}}}}},
         std::regex("[ABC]([0-9]+)"), 3},
    };
    constexpr int kReaders = 4;
    constexpr int kAnswersEach = 600;
    struct Reader {
        std::vector<std::string> faults;
        std::set<int> states;
    };
    std::vector<Reader> readers(kReaders);
    std::vector<std::thread> threads;
    for (Reader& reader : readers) {
        threads.emplace_back([&] {
            auto program = pellora(fixture.groups().root());
            for (int i = 0; i < kAnswersEach; ++i) {
                // Even-numbered requests ask for the circles and odd-numbered ones ask for the
                // food list.
                const Question& question = questions[i % 2];
                json request = question.request;
                request["id"] = i;
                auto line = program.writeLine(request.dump()) ? program.readLine() : std::nullopt;
                // Parsing without exceptions gives a discarded value for bad text, which has no
                // result, so it is reported as a fault. That reader then stops, because its
                // program may no longer be in step.
                json answer = line ? json::parse(*line, nullptr, false) : json();
                if (!answer.contains("result")) {
                    reader.faults.push_back("no answer to " + request.dump() + ": " + line.value_or("").substr(0, 300));
                    return;
                }
                auto numbers = stateNumbers(answer["result"]["entry"]["view"], question.figure, fastStart);
                // A left amount is its goal less the amount eaten.
                std::set<int> states;
                // A left amount is mapped back to its state through its goal. For state 250,
                // calories left are 1750 and 2000 − 1750 = 250, while protein left is 750 and 1000
                // − 750 = 250. Figures below 500 are the state itself.
                for (int n : numbers) states.insert(n < 500 ? n : (n > 1500 ? 2000 : 1000) - n);
                // A consistent answer has exactly the expected number of figures, and all of them
                // map to one state.
                if (numbers.size() != question.figures || states.size() != 1) {
                    std::string shown;
                    for (int n : numbers) shown += " " + std::to_string(n);
                    reader.faults.push_back(request["kind"].get<std::string>() + " shows" + shown);
                    continue;
                }
                reader.states.insert(*states.begin());
            }
            if (program.finish() != 0) reader.faults.push_back("the program failed");
        });
    }
    for (auto& thread : threads) thread.join();
    // The writer reports its commit count as text. More commits than one reader's answers means
    // the state changed many times during the readings.
    auto commits = writer.stop();
    ASSERT_TRUE(commits);
    EXPECT_GT(std::stol(*commits), kAnswersEach);
    for (const Reader& reader : readers) {
        EXPECT_EQ(reader.faults.size(), 0u) << reader.faults.size() << " answers of " << kAnswersEach
                                            << " mix states or miss figures, e.g. " << reader.faults.front();
        // A request sees the commits made before it: no snapshot outlives its request.
        EXPECT_GT(reader.states.size(), 1u);
    }
}

TEST(Pellora, AMalformedClockSettingStopsTheProgram) {
    vimo::test::TestAppGroups groups;
    // The three clocks have an impossible offset, an impossible date and no zone designator.
    for (const char* clock : {"2026-03-05T09:00:00+99:99", "2026-02-30T09:30:00Z", "2026-03-05T23:30:00"}) {
        SCOPED_TRACE(clock);
        auto program = pellora(groups.root(), clock);
        // A malformed clock may stop the program before it takes the request or before it answers;
        // either passes, but the exit status must be 1.
        EXPECT_TRUE(
            !program.writeLine(R"({"id":1,"method":"placeholder","kind":"WaterWidget","family":"systemSmall"})") ||
            !program.readLine());
        EXPECT_EQ(program.finish(), 1);
    }
}

// An answer that cannot be written, to a full disk or to a host that closed
// its end, ends the loop with a log line saying why and exit status 1.
TEST(Pellora, AnAnswerThatCannotBeWrittenStopsTheLoop) {
    vimo::test::TestAppGroups groups;
    const std::string describe = R"({"id":1,"method":"describe"})";
    std::map<std::string, std::string> device{{"APP_GROUP_CONTAINERS", groups.root().string()},
                                              {"PLATFORM_CLOCK", "2026-03-05T09:00:00Z"}};

    // Every write to /dev/full fails with "No space left on device". keepErrors keeps standard
    // error so the log line can be checked.
    ProgramSession full(kPellora, device, {}, {.output = "/dev/full", .keepErrors = true});
    ASSERT_TRUE(full.writeLine(describe));
    EXPECT_EQ(full.finish(), 1);
    EXPECT_NE(full.errors().find("Pellora: standard output: No space left on device\n"), std::string::npos)
        << full.errors();

    // The input stays open: only the failed write can end the program.
    ProgramSession closed(kPellora, device, {}, {.keepErrors = true});
    // Closing the read end makes the program's next write fail with a broken pipe.
    closed.closeOutput();
    ASSERT_TRUE(closed.writeLine(describe));
    // An empty result means the program was still running after 20 seconds.
    auto status = closed.waitForEnd(std::chrono::seconds(20));
    ASSERT_TRUE(status) << "Pellora waits for more requests after an answer it could not write";
    // A normal exit with status 1 is required, so the program must not be ended by SIGPIPE.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    EXPECT_NE(closed.errors().find("Pellora: standard output: Broken pipe\n"), std::string::npos) << closed.errors();
}

// Every widget's timeline answer, for each family and configuration, in the
// order of `describe`.
std::vector<std::string> everyTimeline(const std::filesystem::path& root) {
    auto program = pellora(root);
    auto described = ask(program, {{"id", 0}, {"method", "describe"}});
    std::vector<std::string> answers;
    int id = 1;
    for (const auto& widget : described["result"]["widgets"]) {
        std::vector<json> configurations{nullptr};
        if (widget["kind"] == "OneCircleWidget")
            for (const char* type : {"calories", "carbs", "protein", "fat", "water", "fasting"})
                configurations.push_back({{"type", {{"identifier", type}, {"displayString", type}}}});
        if (widget["kind"] == "Food Widget")
            for (const char* type : {"Recent", "Favorites"})
                configurations.push_back({{"type", {{"identifier", type}, {"displayString", type}}}});
        for (const auto& family : widget["supportedFamilies"])
            for (const auto& configuration : configurations) {
                json request = {{"id", id++}, {"method", "timeline"}, {"kind", widget["kind"]}, {"family", family}};
                if (!configuration.is_null()) request["configuration"] = configuration;
                auto answer = program.writeLine(request.dump()) ? program.readLine() : std::nullopt;
                answers.push_back(answer.value_or("no answer to " + request.dump()));
            }
    }
    EXPECT_EQ(program.finish(), 0);
    return answers;
}

// A widget only reads: a store that cannot be opened for writing is read
// read-only, on read-only media and on a full disk alike, before the store
// ever had its -wal and -shm.
TEST(Pellora, EveryWidgetAnswersFromAContainerItCannotWriteAsFromOneItCan) {
    auto mounts = vimo::test::PrivateMounts::enter();
    // Mounting needs a private mount namespace; without one the test is skipped rather than
    // failed.
    if (!mounts) GTEST_SKIP() << "needs mounts of its own: " << vimo::test::PrivateMounts::whyUnavailable();
    vimo::test::TempDir dir;
    std::filesystem::path root = dir / "groups", disk = dir / "disk";
    // The sample-data program writes a filled container under root, using the same clock and time
    // zone as the widget runs.
    ProgramSession sampleData(SAMPLE_DATA_EXECUTABLE,
                              {{"PLATFORM_CLOCK", "2026-03-05T09:00:00Z"}, {"TZ", "Europe/Berlin"}},
                              {"--root", root.string()});
    ASSERT_EQ(sampleData.finish(), 0);
    std::vector<std::filesystem::path> logs;
    // The -wal and -shm files are collected and then removed, so that the read-only and full-disk
    // runs meet stores that never had them.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        auto name = entry.path().filename().string();
        if (name.ends_with("-wal") || name.ends_with("-shm")) logs.push_back(entry.path());
    }
    ASSERT_EQ(logs.size(), 4u);
    for (const auto& file : logs) std::filesystem::remove(file);

    std::filesystem::create_directory(disk);
    // The disk is 4 << 20 = 4,194,304 bytes, filled up after the copy so that the stores fit but
    // nothing more can be written.
    mounts->mountSmallFileSystem(disk, 4 << 20);
    std::filesystem::copy(root, disk, std::filesystem::copy_options::recursive);
    vimo::test::fillFileSystem(disk);
    // The writable run comes last because it recreates the removed -wal and -shm files, which the
    // earlier runs must not see.
    mounts->makeReadOnly(root);
    auto readOnly = everyTimeline(root);
    auto fullDisk = everyTimeline(disk);
    mounts->unmount(root);
    mounts->unmount(disk);
    auto writable = everyTimeline(root);

    ASSERT_EQ(writable.size(), 20u);
    std::string all;
    for (const auto& answer : writable) {
        EXPECT_NE(answer.find(R"("entries":[{)"), std::string::npos) << answer.substr(0, 300);
        all += answer;
    }
    // These names come from the sample data; finding them shows the answers read the stores and
    // not an empty container.
    for (const char* stored : {"Avocado", "Spinach Frittata"}) EXPECT_NE(all.find(stored), std::string::npos) << stored;
    for (const auto& file : logs) EXPECT_TRUE(std::filesystem::exists(file)) << file;  // it was writable
    // Read-only and full-disk answers must equal the writable ones exactly, down to every byte.
    EXPECT_EQ(readOnly, writable);
    EXPECT_EQ(fullDisk, writable);
}

}  // namespace

TEST(Pellora, CarriesTheFastingViewModelAndWhatTheHostAppReachesByName) {
    // The test needs only the names listed in this text, so each name is checked as a substring.
    std::string functions = vimo::test::definedFunctions(kPellora);
    for (const char* name : {"vimo::FastingDataViewModel::setTitle", "vimo::FastingDataViewModel::setProgress",
                             "vimo::Settings::describeMessages", "vimo::registerHostAppClasses"}) {
        EXPECT_NE(functions.find(name), std::string::npos) << name;
    }
}

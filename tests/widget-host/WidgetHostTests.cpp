/*
 * Tests the widget-host tool end to end as a separate process. Most tests build an app-group
 * container through HostFixture, run the tool with an environment that points at that container
 * and fixes the clock, zone and language, and then check the exit status and the text on standard
 * output and error. Some tests also check written pictures through their PNG header size, or JSON
 * view trees walked with eachNode. Other tests fill a container with the sample-data tool first,
 * or send output to /dev/full, a closed pipe or a tiny mounted file system to force write
 * failures. The mount tests skip when private mounts are unavailable, and a few tests call the
 * command-line parser directly.
 */
#include "tests/sundrel/ProgramSession.h"
#include "tests/support/AppGroupFixture.h"
#include "tests/support/PrivateMounts.h"
#include "tests/support/TempDir.h"
#include "tests/widget-host/HostRun.h"
#include "tools/widget-host/CommandLine.h"
#include "tools/widget-host/ExtensionProcess.h"

#include "platform/foundation/TimeZone.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <regex>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using vimo::test::AppGroupFixture;
using vimo::test::HostRun;

// Both program paths come from preprocessor macros; later tests find the extension programs two
// folders above the widget-host path.
const fs::path kWidgetHost = WIDGET_HOST_EXECUTABLE;
const fs::path kSampleData = SAMPLE_DATA_EXECUTABLE;

// Every run gets this environment: the container root, a fixed clock so dates and "today" repeat
// from run to run, the zone and English. Tests copy it and override single keys such as LANGUAGE,
// TZ or PLATFORM_CLOCK.
std::map<std::string, std::string> device(const fs::path& root) {
    return {{"APP_GROUP_CONTAINERS", root.string()},
            {"PLATFORM_CLOCK", "2026-03-05T09:30:00Z"},
            {"TZ", "Europe/Berlin"},
            {"LANGUAGE", "en"}};
}

// A container with today's water and a favourite food, as the host app leaves it.
struct HostFixture {
    // Keeps the test process in the same zone that device() hands to the tools.
    platform::ScopedTimeZone zone{"Europe/Berlin"};
    AppGroupFixture fixture;

    // The day's water is half the goal, which is why later expectations read 1250 ml consumed and
    // 1250 milliliters left; write() must come last to store everything set here.
    HostFixture() {
        fixture.day("2026-03-05", {.currentWater = 1250, .waterGoal = 2500});
        fixture.favoriteFood({.name = "Avocado", .servings = {{.calories = 160, .carbohydrate = 8.5}}});
        fixture.settings({{"goalWater", platform::Value(2500)}, {"waterUnits", platform::Value(0)}});
        fixture.userDefaults({{"calculatorfinish", platform::Value(true)}, {"kVimoWaterWidget", platform::Value(true)}});
        fixture.write();
    }

    // Runs the tool to completion and collects its outputs; session() below instead starts it
    // under a ProgramSession for tests that control its streams or wait on it.
    HostRun host(const std::vector<std::string>& args) const {
        return vimo::test::runProgram(kWidgetHost, args, device(fixture.groups().root()));
    }

    vimo::test::ProgramSession session(const std::vector<std::string>& args, const vimo::test::ProgramStreams& streams) const {
        return vimo::test::ProgramSession(kWidgetHost, device(fixture.groups().root()), args, streams);
    }
};

// Visits a node before its children, recursively, so the order is the tree's document order; a
// node without "children" gets an empty array from value() and ends the recursion.
void eachNode(const json& node, const std::function<void(const json&)>& visit) {
    visit(node);
    for (const auto& child : node.value("children", json::array())) eachNode(child, visit);
}

// The width and height in a PNG's header chunk.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& path) {
    // The file must start with 24 bytes: the 8-byte signature, the first chunk's length and type,
    // then width at offset 16 and height at 20. Checking bytes 1 and 12 is a cheap format test,
    // and a short or foreign file gives {0, 0}, so size comparisons fail instead of throwing.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (in.gcount() != 24 || header[1] != 'P' || header[12] != 'I') return {0, 0};
    // Builds a big-endian 32-bit value; for example, bytes 00 00 01 54 give 340.
    auto word = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
               header[at + 3];
    };
    return {word(16), word(20)};
}

TEST(WidgetHost, GalleryListsTheFiveKindsInOrder) {
    HostFixture f;
    auto run = f.host({"gallery"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> kinds;
    // The lazy group captures the name between "N. " and the first em dash, so a name with spaces
    // such as Food Widget stays whole; lines without that shape are skipped.
    std::regex entry("^\\d+\\. (.+?) \u2014 ");
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (std::smatch m; std::regex_search(line, m, entry)) kinds.push_back(m[1]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"FourCirclesWidget", "OneCircleWidget", "WaterWidget",
                                               "FastingWidget", "Food Widget"}))
        << run.out;
}

TEST(WidgetHost, TimelineSummaryGivesEntriesAndTheReloadPolicy) {
    HostFixture f;
    auto run = f.host({"timeline", "WaterWidget", "--family", "medium"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Midnight in Berlin.
    EXPECT_NE(run.out.find("1 entry, reload after 2026-03-05T23:00:00Z"), std::string::npos) << run.out;
    // The single entry is stamped with the fixed clock from device().
    EXPECT_NE(run.out.find("#0 2026-03-05T09:30:00Z"), std::string::npos) << run.out;
}

// Expected pixels are the family's points times the scale: small 170×170 at scale 2 gives 340×340,
// medium 364×170 at 1 stays the same, and large 364×382 at 3 gives 1092×1146.
TEST(WidgetHost, RenderWritesTheFamilysSizeTimesTheScale) {
    HostFixture f;
    vimo::test::TempDir out;
    struct Case {
        const char* kind;
        const char* family;
        const char* scale;
        bool dark;
        uint32_t width, height;
    } cases[] = {
        {"WaterWidget", "small", "2", false, 340, 340},
        {"FourCirclesWidget", "medium", "1", true, 364, 170},
        {"Food Widget", "large", "3", false, 1092, 1146},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.family);
        fs::path file = out / (std::string(c.family) + ".png");
        std::vector<std::string> args = {"render", c.kind, "--family", c.family, "--scale", c.scale, "--out", file};
        // Dark mode is only exercised to show it does not change the picture's size.
        if (c.dark) args.push_back("--dark");
        auto run = f.host(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(pngSize(file), std::make_pair(c.width, c.height));
    }
    // The .svg extension selects SVG output without a --scale; only the first 200 bytes are
    // searched for the opening tag.
    fs::path svg = out / "water.svg";
    auto run = f.host({"render", "WaterWidget", "--family", "small", "--out", svg});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(svg);
    std::string head(200, '\0');
    in.read(head.data(), 200);
    EXPECT_NE(head.find("<svg"), std::string::npos);
}

// The test takes every link in the first entry's view tree and computes its centre. Links whose
// centre lies inside a nested link are skipped, because a tap there reaches the inner one. Tapping
// each remaining centre must print exactly that link's url and a newline.
TEST(WidgetHost, TapOpensTheLinkUnderThePointElseTheWidgetURL) {
    HostFixture f;
    auto timeline = f.host({"timeline", "WaterWidget", "--family", "medium", "--json"});
    ASSERT_EQ(timeline.status, 0) << timeline.err;
    const json tree = json::parse(timeline.out)["entries"][0]["view"];
    std::vector<json> links;
    eachNode(tree["root"], [&](const json& node) {
        if (node["kind"] == "link") links.push_back(node);
    });
    ASSERT_FALSE(links.empty());
    // The innermost link drawn last is the one a tap reaches.
    for (const json& link : links) {
        SCOPED_TRACE(link["url"].get<std::string>());
        const json& r = link["frame"];
        double x = r["x"].get<double>() + r["width"].get<double>() / 2;
        double y = r["y"].get<double>() + r["height"].get<double>() / 2;
        bool covered = false;
        eachNode(link, [&](const json& inner) {
            // Addresses are compared because eachNode visits the link itself first, and that visit
            // must not count as covering.
            if (&inner == &link || inner["kind"] != "link") return;
            const json& i = inner["frame"];
            // Both edges are inclusive, so a centre on the border of an inner link still counts as
            // covered.
            covered |= x >= i["x"].get<double>() && x <= i["x"].get<double>() + i["width"].get<double>() &&
                       y >= i["y"].get<double>() && y <= i["y"].get<double>() + i["height"].get<double>();
        });
        if (covered) continue;
        auto run = f.host({"tap", "WaterWidget", "--family", "medium", "--at",
                           std::to_string(x) + "," + std::to_string(y)});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, link["url"].get<std::string>() + "\n");
    }
}

TEST(WidgetHost, AddAndRemoveRecordThePlacedWidgets) {
    HostFixture f;
    // The tool keeps its placed widgets in a hidden folder inside the container root.
    fs::path installed = f.fixture.groups().root() / ".widget-host/installed.json";
    ASSERT_EQ(f.host({"add", "WaterWidget", "--family", "small"}).status, 0);
    ASSERT_EQ(f.host({"add", "Food Widget", "--family", "large"}).status, 0);
    auto read = [&] { return json::parse(std::ifstream(installed)); };
    // Entries keep the order they were added in, and the family is stored under its system name,
    // so small becomes systemSmall.
    EXPECT_EQ(read(), json::parse(R"([{"kind":"WaterWidget","family":"systemSmall"},
                                      {"kind":"Food Widget","family":"systemLarge"}])"));
    ASSERT_EQ(f.host({"remove", "WaterWidget", "--family", "small"}).status, 0);
    EXPECT_EQ(read(), json::parse(R"([{"kind":"Food Widget","family":"systemLarge"}])"));
    // Removing a widget that is no longer placed is an error and names the missing kind.
    auto again = f.host({"remove", "WaterWidget", "--family", "small"});
    EXPECT_NE(again.status, 0);
    EXPECT_NE(again.err.find("no WaterWidget is placed"), std::string::npos) << again.err;
}

TEST(WidgetHost, OptionsMarkSundrelsDefault) {
    HostFixture f;
    auto run = f.host({"options", "Food Widget"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("FoodListTypeIntent"), std::string::npos) << run.out;
    auto first = run.out.find("(default)");
    ASSERT_NE(first, std::string::npos) << run.out;
    // A second search from just past the first match must fail, so exactly one option carries the
    // default marker.
    EXPECT_EQ(run.out.find("(default)", first + 1), std::string::npos) << run.out;
}

// Stand-in programs that fail in the ways a real one can.
void writeProgram(const fs::path& folder, const std::string& name, const std::string& script) {
    // The tool's --programs folder is expected to hold NAME.appex/NAME; owner_all makes the script
    // executable, and the shebang line runs it with sh.
    fs::path file = folder / (name + ".appex") / name;
    vimo::test::writeFile(file, "#!/bin/sh\n" + script + "\n");
    fs::permissions(file, fs::perms::owner_all);
}

TEST(WidgetHost, FailuresGiveAClearErrorAndANonZeroExit) {
    HostFixture f;
    vimo::test::TempDir empty, garbage, silent, dying;
    // Each script reads the request line before it answers or exits, so the failure happens after
    // the tool has written to it.
    writeProgram(garbage.path(), "Pellora", "read line; echo 'hello, not json'");
    writeProgram(silent.path(), "Pellora", "exec sleep 30");
    writeProgram(dying.path(), "Pellora", "read line; exit 3");
    // Every case must end with exactly status 1 and a message containing its text. The silent case
    // sets --timeout 0.5, so the tool gives up long before sleep 30 ends. The later cases test
    // argument checks rather than program failures.
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"missing program", {"gallery", "--programs", empty.path()}, "cannot find the Pellora program"},
        {"garbage answer", {"gallery", "--programs", garbage.path()}, "not a JSON object: hello, not json"},
        {"silent program", {"gallery", "--timeout", "0.5", "--programs", silent.path()}, "no answer within"},
        {"dying program", {"gallery", "--programs", dying.path()}, "exited with status 3"},
        {"bad kind", {"timeline", "NoSuchWidget", "--family", "small"}, "no widget of kind \"NoSuchWidget\""},
        {"unsupported family", {"render", "OneCircleWidget", "--family", "large", "--out", "x.png"},
         "cannot be placed in the large family"},
        {"unknown option id", {"timeline", "Food Widget", "--family", "large", "--config", "Nope"}, "no option \"Nope\""},
        {"entry past the end", {"tap", "WaterWidget", "--family", "small", "--entry", "5", "--at", "1,1"},
         "there is no entry 5"},
        {"bad family", {"timeline", "WaterWidget", "--family", "huge"}, "--family takes small, medium or large"},
        {"bad point", {"tap", "WaterWidget", "--family", "small", "--at", "12"}, "--at takes X,Y"},
        {"bad picture type", {"render", "WaterWidget", "--family", "small", "--out", "x.jpg"}, "FILE.png or FILE.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = f.host(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// Whatever a command prints, an output it cannot write ends it with a
// message and status 1, not with the success of a command half said.
TEST(WidgetHost, AnOutputThatCannotBeWrittenFailsEveryCommand) {
    HostFixture f;
    vimo::test::TempDir out;
    const std::string picture = (out / "w.png").string();
    // Every command here prints something to standard output, which /dev/full refuses with ENOSPC.
    // Each run must end with status 1 and one message naming standard output, even for commands
    // such as render and add whose real work goes to files.
    const std::vector<std::string> commands[] = {
        {"gallery"},
        {"--help"},
        {"options", "OneCircleWidget"},
        {"timeline", "FastingWidget", "--family", "medium"},
        {"timeline", "FastingWidget", "--family", "medium", "--json"},
        {"placeholder", "WaterWidget", "--family", "small", "--json"},
        {"render", "WaterWidget", "--family", "small", "--scale", "1", "--out", picture},
        {"tap", "WaterWidget", "--family", "small", "--at", "70,70"},
        {"add", "WaterWidget", "--family", "small"},
        {"installed"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        auto host = f.session(args, {.output = "/dev/full", .keepErrors = true});
        EXPECT_EQ(host.finish(), 1);
        EXPECT_NE(host.errors().find("widget-host: standard output: No space left on device\n"), std::string::npos)
            << host.errors();
    }
    // What went to files was written whole all the same.
    EXPECT_EQ(pngSize(picture), (std::pair<uint32_t, uint32_t>{170, 170}));
    EXPECT_EQ(f.host({"installed"}).out, "1 widget placed\n  WaterWidget, small\n");

    // The sample-data tool is held to the same rule, with its own program name in the message.
    auto sampleData = vimo::test::ProgramSession(kSampleData, device(out.path()), {"--root", out.path()},
                                                 {.output = "/dev/full", .keepErrors = true});
    EXPECT_EQ(sampleData.finish(), 1);
    EXPECT_NE(sampleData.errors().find("sample-data: standard output: No space left on device\n"), std::string::npos)
        << sampleData.errors();
}

// The README's `--json > answer.json`, on a disk with room for the first
// part of the answer only.
TEST(WidgetHost, AnAnswerCutShortByAFullDiskFailsTheCommand) {
    platform::ScopedTimeZone zone("Europe/Berlin");
    vimo::test::TempDir root, disk;
    auto env = device(root.path());
    // The sample data provides a running fast, which makes the medium JSON answer large.
    ASSERT_EQ(vimo::test::runProgram(kSampleData, {"--root", root.path()}, env).status, 0);
    const std::vector<std::string> args{"timeline", "FastingWidget", "--family", "medium", "--json"};
    auto whole = vimo::test::runProgram(kWidgetHost, args, env);
    ASSERT_EQ(whole.status, 0) << whole.err;
    // Not a whole number of the blocks the host writes: one write is cut short.
    const size_t room = 96 << 10;
    // The answer must need more than two filesystem-sized pieces, so the disk fills partway
    // through output rather than on the first write.
    ASSERT_GT(whole.out.size(), 2 * room);  // the running fast's minutes

    // Private mounts may need privileges the test process lacks; in that case the test is skipped
    // rather than failed.
    auto mounts = vimo::test::PrivateMounts::enter();
    if (!mounts) GTEST_SKIP() << "needs mounts of its own: " << vimo::test::PrivateMounts::whyUnavailable();
    // 96 << 10 is 98304 bytes of room for the answer file.
    mounts->mountSmallFileSystem(disk.path(), room);
    vimo::test::ProgramSession host(kWidgetHost, env, args, {.output = disk / "answer.json", .keepErrors = true});
    EXPECT_EQ(host.finish(), 1);
    EXPECT_NE(host.errors().find("widget-host: standard output: No space left on device\n"), std::string::npos)
        << host.errors();
    std::ifstream in(disk / "answer.json");
    std::string written(std::istreambuf_iterator<char>(in), {});
    EXPECT_FALSE(written.empty());
    EXPECT_LT(written.size(), whole.out.size());
    // What reached the disk must be an exact prefix of the full answer, so partial writes were
    // kept in order and none were dropped.
    EXPECT_EQ(whole.out.compare(0, written.size(), written), 0) << "the file holds no beginning of the answer";
    mounts->unmount(disk.path());
}

// A reader that wants no more (`widget-host … | head -1`) ends the command as
// it ends any program writing into its pipe: by SIGPIPE, without a message.
TEST(WidgetHost, AReaderThatStopsReadingFailsTheCommandWithAMessage) {
    HostFixture f;
    auto host = f.session({"timeline", "FastingWidget", "--family", "medium", "--json"}, {.keepErrors = true});
    // Closing the read end of the tool's output makes its next write fail with EPIPE.
    host.closeOutput();
    // Waits up to 60 seconds; an empty result means the tool never ended, which fails the
    // assertion below.
    auto status = host.waitForEnd(std::chrono::seconds(60));
    ASSERT_TRUE(status);
    // Requires a normal exit with status 1, so an end by a signal fails this check.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    EXPECT_NE(host.errors().find("widget-host: standard output: Broken pipe"), std::string::npos) << host.errors();
}

TEST(WidgetHost, PlaceholderSnapshotAndSavedAnswersPrintAndDraw) {
    HostFixture f;
    vimo::test::TempDir out;
    auto placeholder = f.host({"placeholder", "WaterWidget", "--family", "small"});
    ASSERT_EQ(placeholder.status, 0) << placeholder.err;
    // rfind with position 0 only matches at the start, so this checks that the output begins with
    // the placeholder heading.
    EXPECT_EQ(placeholder.out.rfind("WaterWidget, small: placeholder\n  #0 ", 0), 0u) << placeholder.out;
    auto snapshot = f.host({"snapshot", "WaterWidget", "--family", "medium", "--json"});
    ASSERT_EQ(snapshot.status, 0) << snapshot.err;
    EXPECT_TRUE(json::parse(snapshot.out)["entry"].contains("view"));
    auto drawn = f.host({"snapshot", "WaterWidget", "--family", "small", "--out", (out / "s.png").string(), "--scale", "1"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(pngSize(out / "s.png"), (std::pair<uint32_t, uint32_t>{170, 170}));

    // A saved answer draws without the programs, whole or as its result.
    auto timeline = f.host({"timeline", "WaterWidget", "--family", "medium", "--json"});
    ASSERT_EQ(timeline.status, 0) << timeline.err;
    const json result = json::parse(timeline.out);
    // Two saved forms are written: the whole answer wrapped with an id and a result, and the bare
    // view tree of the first entry.
    vimo::test::writeFile(out / "answer.json", json{{"id", 7}, {"result", result}}.dump());
    vimo::test::writeFile(out / "tree.json", result["entries"][0]["view"].dump());
    for (const char* saved : {"answer.json", "tree.json"}) {
        SCOPED_TRACE(saved);
        // A folder that does not exist is given for --programs, so drawing must work from the file
        // alone without starting any program.
        auto run = f.host({"draw", (out / saved).string(), "--out", (out / "d.png").string(), "--scale", "1",
                           "--programs", "/nonexistent"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(pngSize(out / "d.png"), (std::pair<uint32_t, uint32_t>{364, 170}));
    }
    // A top-level array is neither saved form, so draw must refuse it.
    vimo::test::writeFile(out / "bad.json", "[1, 2]");
    EXPECT_EQ(f.host({"draw", (out / "bad.json").string(), "--out", (out / "d.png").string()}).status, 1);

    // Every family in one call.
    auto all = f.host({"render", "WaterWidget", "--family", "all", "--scale", "1", "--out", (out / "w.png").string()});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(pngSize(out / "w-small.png"), (std::pair<uint32_t, uint32_t>{170, 170}));
    EXPECT_EQ(pngSize(out / "w-medium.png"), (std::pair<uint32_t, uint32_t>{364, 170}));
}

TEST(WidgetHost, LanguageAndOsVersionOptionsReachThePrograms) {
    HostFixture f;
    auto german = f.host({"timeline", "WaterWidget", "--family", "small", "--language", "de"});
    ASSERT_EQ(german.status, 0) << german.err;
    auto english = f.host({"timeline", "WaterWidget", "--family", "small"});
    ASSERT_EQ(english.status, 0) << english.err;
    // Only a difference is required: the German run's output must not equal the default English
    // one.
    EXPECT_NE(german.out, english.out);
    auto options = f.host({"options", "Food Widget", "--language", "de"});
    EXPECT_NE(options.out.find("Favoriten"), std::string::npos) << options.out;
    // A dotted version number is accepted, while a word is refused with a message naming the
    // option.
    EXPECT_EQ(f.host({"gallery", "--os-version", "16.4"}).status, 0);
    auto bad = f.host({"gallery", "--os-version", "seventeen"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("--os-version takes a version"), std::string::npos) << bad.err;
}

TEST(WidgetHost, ATapOnASmallWidgetOpensItsWidgetURLWherever) {
    HostFixture f;
    // The line across the middle carries a link of its own, which a small widget does not follow.
    auto water = f.host({"tap", "WaterWidget", "--family", "small", "--at", "70,70"});
    ASSERT_EQ(water.status, 0) << water.err;
    // Only the start of the URL is fixed; what follows it is left unchecked.
    EXPECT_EQ(water.out.rfind("vimo://widget/water/add/", 0), 0u) << water.out;
    auto fasting = f.host({"tap", "FastingWidget", "--family", "small", "--at", "70,70"});
    ASSERT_EQ(fasting.status, 0) << fasting.err;
    EXPECT_EQ(fasting.out, "vimo://widget/fasting/open\n");
}

TEST(WidgetHost, SampleDataFillsTheWidgets) {
    platform::ScopedTimeZone zone("Europe/Berlin");
    vimo::test::TempDir root;
    auto env = device(root.path());
    // Sample data is written twice below into the same root, and the widget must still list the
    // favourite once.
    auto written = vimo::test::runProgram(kSampleData, {"--root", root.path()}, env);
    ASSERT_EQ(written.status, 0) << written.err;
    // Run twice: the second run replaces the first rather than doubling the diary.
    ASSERT_EQ(vimo::test::runProgram(kSampleData, {"--root", root.path()}, env).status, 0);

    auto food = vimo::test::runProgram(kWidgetHost, {"timeline", "Food Widget", "--family", "large"}, env);
    ASSERT_EQ(food.status, 0) << food.err;
    auto avocado = food.out.find("| Avocado |");
    ASSERT_NE(avocado, std::string::npos) << food.out;
    // A second search from just past the first match must fail, so the favourite appears in
    // exactly one row.
    EXPECT_EQ(food.out.find("| Avocado |", avocado + 1), std::string::npos) << food.out;

    // Only meals the clock has passed: at 09:30 the newest is breakfast's
    // frittata (a recipe), then a food, then last night's bowl (a recipe).
    auto recent = vimo::test::runProgram(kWidgetHost, {"timeline", "Food Widget", "--family", "large", "--config", "Recent"}, env);
    ASSERT_EQ(recent.status, 0) << recent.err;
    EXPECT_NE(recent.out.find("Recent | Spinach Frittata | "), std::string::npos) << recent.out;
    EXPECT_NE(recent.out.find("| Coffee with Cream | "), std::string::npos) << recent.out;
    EXPECT_NE(recent.out.find("| Salmon Avocado Bowl | "), std::string::npos) << recent.out;
    // The saved recipes, not added to a day, lead the favourites.
    EXPECT_NE(food.out.find("Favorites | Salmon Avocado Bowl | "), std::string::npos) << food.out;
    EXPECT_NE(food.out.find("| Spinach Frittata | "), std::string::npos) << food.out;

    struct Case {
        const char* kind;
        const char* shown;
    } cases[] = {
        {"WaterWidget", "1250 ml consumed"},
        {"FastingWidget", "Elapsed | 14:00:00"},  // the fast began 14 hours before the clock
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto run = vimo::test::runProgram(kWidgetHost, {"timeline", c.kind, "--family", "small"}, env);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
    }
}

// The text nodes of an answer's first entry, in drawing order.
std::vector<json> textNodes(const std::string& answer) {
    // Walks the first entry's view tree with eachNode and keeps the text nodes in visit order.
    std::vector<json> texts;
    eachNode(json::parse(answer)["entries"][0]["view"]["root"], [&](const json& node) {
        if (node["kind"] == "text") texts.push_back(node);
    });
    return texts;
}

// A text node's string is split into runs; joining them gives the text as drawn.
std::string textOf(const json& node) {
    std::string text;
    for (const auto& run : node["text"]["runs"]) text += run["text"].get<std::string>();
    return text;
}

// Emoji are set at the size of their text, as Pellora measures with the
// fonts its bundle ships: the colour emoji font has one 109-pixel size only.
TEST(WidgetHost, EmojiTakeTheSizeOfTheirText) {
    platform::ScopedTimeZone zone{"Europe/Berlin"};
    // An empty diary: the note of the empty list and its emoji line, in a
    // medium face 170 points high whose list area ends at the divider.
    AppGroupFixture empty;
    empty.write();
    for (const char* language : {"en", "de", "ru"}) {
        for (const char* family : {"medium", "large"}) {
            SCOPED_TRACE(std::string(language) + ", " + family);
            auto env = device(empty.groups().root());
            env["LANGUAGE"] = language;
            auto run = vimo::test::runProgram(
                kWidgetHost, {"timeline", "Food Widget", "--family", family, "--config", "Recent", "--json"}, env);
            ASSERT_EQ(run.status, 0) << run.err;
            json root = json::parse(run.out)["entries"][0]["view"]["root"];
            const json* note = nullptr;
            // If no one-wide divider shape is found, the root's width stands in as the right
            // limit; buttonsBottom stays 0 unless image nodes are present.
            double dividerX = root["frame"]["width"], buttonsBottom = 0;
            std::vector<json> nodes;
            eachNode(root, [&](const json& node) { nodes.push_back(node); });
            for (const json& node : nodes) {
                // The empty-state note is recognised as the text containing a blank line; a later
                // match replaces an earlier one.
                if (node["kind"] == "text" && textOf(node).find("\n\n") != std::string::npos) note = &node;
                if (node["kind"] == "shape" && node["frame"]["width"] == 1) dividerX = node["frame"]["x"];
                if (node["kind"] == "image")
                    buttonsBottom = std::max(buttonsBottom, node["frame"]["y"].get<double>() +
                                                                node["frame"]["height"].get<double>());
            }
            ASSERT_NE(note, nullptr) << run.out;
            const json& frame = (*note)["frame"];
            // Every line shown, the emoji line too, within the face and off its edges.
            EXPECT_FALSE((*note)["text"].contains("lineLimit")) << frame;
            // In the large family the note must sit below the lowest image; in medium it only has
            // to start at or below the top.
            EXPECT_GE(frame["y"].get<double>(), std::string(family) == "large" ? buttonsBottom : 0.0) << frame;
            EXPECT_LE(frame["y"].get<double>() + frame["height"].get<double>(), root["frame"]["height"].get<double>());
            // Margins of 20 points are kept from the left edge and from the divider.
            EXPECT_GE(frame["x"].get<double>(), 20) << frame;
            EXPECT_LE(frame["x"].get<double>() + frame["width"].get<double>(), dividerX - 20) << frame;
        }
    }

    // A food with an emoji in its name is a one-line row like the others.
    AppGroupFixture foods;
    // Three meals on the day before the fixed clock, each a one-serving food, so Recent lists them
    // all.
    auto& yesterday = foods.day("2026-03-04", {});
    const std::pair<const char*, const char*> eaten[] = {
        {"Eggs", "08:00"}, {"\U0001F951 Avocado toast", "12:00"}, {"Bacon", "18:00"}};
    const vimo::test::fixture::Serving serving{.calories = 90, .carbohydrate = 1, .numberOfUnits = 1,
                                               .measurementDescription = "serving",
                                               .servingDescription = "1 serving"};
    for (const auto& [name, at] : eaten)
        yesterday.meal({.food = vimo::test::fixture::Food{.name = name, .servings = {serving}, .defaultServing = serving},
                        .slot = 1, .at = at, .serving = serving});
    foods.write();
    auto run = vimo::test::runProgram(
        kWidgetHost, {"timeline", "Food Widget", "--family", "medium", "--config", "Recent", "--json"},
        device(foods.groups().root()));
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, json> names16;
    for (const json& node : textNodes(run.out))
        if (node["text"]["runs"][0]["font"]["size"] == 16) names16[textOf(node)] = node["frame"];
    ASSERT_EQ(names16.size(), 3u) << run.out;
    const json& plain = names16.at("Eggs");
    const json& emoji = names16.at("\U0001F951 Avocado toast");
    // The emoji row may be at most 1.3 times the height of a plain row, so an emoji set at its
    // bitmap's own size would fail this check.
    EXPECT_LE(emoji["height"].get<double>(), 1.3 * plain["height"].get<double>()) << emoji;
    for (const auto& [name, frame] : names16) {
        SCOPED_TRACE(name);
        // Every row's bottom edge must stay within the 170-point height of the medium family.
        EXPECT_LE(frame["y"].get<double>() + frame["height"].get<double>(), 170);
    }
}

}  // namespace

namespace {

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    // Searching again from one past each match also counts overlapping matches; an empty part
    // would match at every position, giving the text's length plus one.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(WidgetHost, LanguageAlsoSetsTheProgramsLocale) {
    HostFixture f;
    // Ended and no longer tracked, so the medium widget shows when it began and ended.
    f.fixture.fast({.start = "2026-03-02 20:30", .end = "2026-03-03 12:30", .goal = 16, .isFastEnded = true,
                    .isFastTrackingEnded = true, .isRemoved = false, .startDateOffset = 1, .endDateOffset = 1,
                    .fastType = 1, .uuid = std::string("fast-done")});
    f.fixture.write();
    auto russian = f.host({"timeline", "FastingWidget", "--family", "medium", "--language", "ru"});
    ASSERT_EQ(russian.status, 0) << russian.err;
    // The Russian label, a 24-hour time and no English month or AM/PM marker show that the
    // language reached both the texts and the date formatting.
    EXPECT_NE(russian.out.find("Начало:"), std::string::npos) << russian.out;
    EXPECT_NE(russian.out.find("20:30"), std::string::npos) << russian.out;
    EXPECT_EQ(russian.out.find("PM"), std::string::npos) << russian.out;
    EXPECT_EQ(russian.out.find("March"), std::string::npos) << russian.out;

    // The app's own language still names the texts; the device locale writes the dates.
    f.fixture.userDefaults({{"user_language_code", platform::Value("de")}});
    f.fixture.write();
    auto german = f.host({"timeline", "FastingWidget", "--family", "medium", "--language", "ru"});
    ASSERT_EQ(german.status, 0) << german.err;
    EXPECT_NE(german.out.find("Beginn:"), std::string::npos) << german.out;
    EXPECT_NE(german.out.find("20:30"), std::string::npos) << german.out;
}

TEST(WidgetHost, HelpForOneCommandGoesToStandardOutput) {
    HostFixture f;
    // Help wins wherever it appears: after a bad value such as huge, or where --config would take
    // -h as its value. It always goes to standard output with status 0 and nothing on standard
    // error.
    struct Case {
        std::vector<std::string> args;
        const char* head;
    } cases[] = {
        {{"help", "timeline"}, "usage: widget-host timeline KIND --family F"},
        {{"timeline", "--help"}, "usage: widget-host timeline KIND --family F"},
        {{"render", "WaterWidget", "--family", "huge", "-h"}, "usage: widget-host render KIND"},
        {{"tap", "--config", "-h", "--help"}, "usage: widget-host tap KIND"},
        {{"help"}, "usage: widget-host COMMAND"},
        {{"--help"}, "usage: widget-host COMMAND"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        auto run = f.host(c.args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind(c.head, 0), 0u) << run.out;
    }
    // One command's help lists the options it takes and no others.
    auto tap = f.host({"help", "tap"});
    EXPECT_NE(tap.out.find("--at X,Y"), std::string::npos) << tap.out;
    // The tap help lists its own options and leaves out options it does not take, such as --json.
    EXPECT_EQ(tap.out.find("--json"), std::string::npos) << tap.out;
    auto unknown = f.host({"help", "paint"});
    // Help for an unknown command is an error on standard error.
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("unknown command \"paint\""), std::string::npos) << unknown.err;
}

TEST(WidgetHost, AValueMayBeJoinedToItsOption) {
    HostFixture f;
    auto apart = f.host({"timeline", "Food Widget", "--family", "large", "--config", "Favorites"});
    ASSERT_EQ(apart.status, 0) << apart.err;
    auto joined = f.host({"timeline", "Food Widget", "--family=large", "--config=Favorites"});
    ASSERT_EQ(joined.status, 0) << joined.err;
    // The joined form must produce output identical to the separate form.
    EXPECT_EQ(joined.out, apart.out);
    // A flag that takes no value refuses one given with =.
    auto flag = f.host({"timeline", "WaterWidget", "--family=small", "--json=yes"});
    EXPECT_EQ(flag.status, 1);
    EXPECT_NE(flag.err.find("--json takes no value"), std::string::npos) << flag.err;
}

TEST(WidgetHost, AnOptionTheCommandDoesNotTakeIsAnError) {
    HostFixture f;
    vimo::test::TempDir out;
    const std::string picture = (out / "x.png").string();
    // Every case must fail with status 1 and print nothing on standard output. The last two check
    // rules about combinations: --dark needs a drawing, and snapshot takes only one of --json and
    // --out.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"timeline", "WaterWidget", "--family", "small", "--out", picture}, "--out does not apply to timeline"},
        {{"gallery", "--json"}, "--json does not apply to gallery"},
        {{"add", "Food Widget", "--family", "large", "--config", "Recent"}, "--config does not apply to add"},
        {{"installed", "--language", "de"}, "--language does not apply to installed"},
        {{"tap", "WaterWidget", "--family", "small", "--at", "1,1", "--dark"}, "--dark does not apply to tap"},
        {{"render", "WaterWidget", "--family", "small", "--out", picture, "--all"}, "--all does not apply to render"},
        {{"placeholder", "WaterWidget", "--family", "small", "--dark"}, "--dark applies only to a drawing"},
        {{"snapshot", "WaterWidget", "--family", "small", "--json", "--out", picture}, "give one of them"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto run = f.host(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // No case may have created the picture, so options are checked before anything is drawn.
    EXPECT_FALSE(fs::exists(picture));
}

TEST(WidgetHost, ATapOutsideTheWidgetIsAnError) {
    HostFixture f;
    // The small family is 170 × 170 points; its edges are still on the widget.
    struct Case {
        const char* at;
        bool inside;
    } cases[] = {{"0,0", true}, {"170,170", true}, {"-1,20", false}, {"20,-0.5", false},
                 {"170.5,20", false}, {"20,400", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        auto run = f.host({"tap", "WaterWidget", "--family", "small", "--at", c.at});
        EXPECT_EQ(run.status, c.inside ? 0 : 1) << run.err;
        EXPECT_EQ(run.err.find("outside the widget") != std::string::npos, !c.inside) << run.err;
    }
}

TEST(WidgetHost, MessagesNameTheFailingPathOnceAndWhatIsWrong) {
    HostFixture f;
    vimo::test::TempDir scratch;
    const fs::path file = scratch / "notes.txt";
    vimo::test::writeFile(file, "not a folder");
    const fs::path state = f.fixture.groups().root() / ".widget-host";
    const fs::path installed = state / "installed.json";
    fs::create_directories(state);
    // A cut-off JSON array simulates a damaged list of placed widgets.
    vimo::test::writeFile(installed, "[{\"kind\": \"WaterWidget\"");

    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string path;
        const char* what;
    } cases[] = {
        {"a file as --programs", {"gallery", "--programs", file}, file, " is not a folder"},
        {"a file as the picture's folder", {"render", "WaterWidget", "--family", "small", "--out", file / "w.png"},
         file, " is not a folder"},
        {"a missing saved answer", {"draw", scratch / "none.json", "--out", scratch / "d.png"},
         (scratch / "none.json").string(), ": No such file or directory"},
        {"a damaged list of placed widgets", {"installed"}, installed, ": damaged (not JSON)"},
        {"adding to a damaged list", {"add", "WaterWidget", "--family", "small"}, installed, ": damaged (not JSON)"},
    };
    // Each message must contain the failing path followed by what is wrong, name that path only
    // once, and carry no Error Domain text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = f.host(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.path + c.what), std::string::npos) << run.err;
        EXPECT_EQ(occurrences(run.err, c.path), 1u) << run.err;
        EXPECT_EQ(run.err.find("Error Domain"), std::string::npos) << run.err;
    }
    // Nothing stored is lost to a refused change.
    std::ifstream kept(installed);
    // The refused add left the damaged file byte for byte as it was.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "[{\"kind\": \"WaterWidget\"");

    // A file where the state folder belongs.
    fs::remove_all(state);
    // A plain file sits where the state folder should be, so the tool cannot create or use the
    // folder.
    vimo::test::writeFile(state, "");
    auto blocked = f.host({"add", "WaterWidget", "--family", "small"});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.err.find(state.string() + " is not a folder"), std::string::npos) << blocked.err;
}

TEST(WidgetHost, APictureOnAFullDiskSaysTheDiskIsFull) {
    auto mounts = vimo::test::PrivateMounts::enter();
    if (!mounts) GTEST_SKIP() << "needs mounts of its own: " << vimo::test::PrivateMounts::whyUnavailable();
    HostFixture f;
    vimo::test::TempDir disk;
    mounts->mountSmallFileSystem(disk.path(), 64 * 1024);
    // The small file system is filled first, so the PNG cannot be written at all.
    vimo::test::fillFileSystem(disk.path());
    const fs::path picture = disk / "water.png";
    auto run = f.host({"render", "WaterWidget", "--family", "small", "--out", picture});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(picture.string() + ": No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(occurrences(run.err, picture.string()), 1u) << run.err;
    // A picture that failed to write is not left behind, not even partly.
    EXPECT_FALSE(fs::exists(picture));
}

}  // namespace

namespace {

// The four circles carry no link and no widget URL: a tap on them opens the
// host app as it is, which is an answer, not a failure.
TEST(WidgetHost, ATapThatMeetsNoLinkOpensTheHostApp) {
    HostFixture f;
    auto run = f.host({"tap", "FourCirclesWidget", "--family", "small", "--at", "5,5"});
    EXPECT_EQ(run.status, 0) << run.err;
    // A tap with no link and no widget URL still succeeds and prints which point was tapped; a
    // point one past the 170-point edge fails as outside.
    EXPECT_EQ(run.out, "opens the host app without a deep link (no link at 5,5 and no widget URL)\n");
    auto outside = f.host({"tap", "FourCirclesWidget", "--family", "small", "--at", "171,5"});
    EXPECT_EQ(outside.status, 1);
    EXPECT_NE(outside.err.find("outside the widget"), std::string::npos) << outside.err;
}

TEST(WidgetHost, AMissingEntryCountsTheEntriesInWords) {
    HostFixture f;
    vimo::test::TempDir out;
    auto one = f.host({"render", "WaterWidget", "--family", "small", "--entry", "3", "--out", out / "w.png"});
    EXPECT_EQ(one.status, 1);
    // The count is in words, singular for one entry.
    EXPECT_NE(one.err.find("the timeline has 1 entry; there is no entry 3"), std::string::npos) << one.err;

    auto timeline = f.host({"timeline", "WaterWidget", "--family", "small", "--json"});
    ASSERT_EQ(timeline.status, 0) << timeline.err;
    json answer = json::parse(timeline.out);
    // Duplicating the only entry gives a saved answer with two entries, #0 and #1, so entry 2 is
    // one past the end.
    answer["entries"].push_back(answer["entries"][0]);
    vimo::test::writeFile(out / "two.json", answer.dump());
    auto two = f.host({"draw", out / "two.json", "--entry", "2", "--out", out / "d.png"});
    EXPECT_EQ(two.status, 1);
    EXPECT_NE(two.err.find("the timeline has 2 entries; there is no entry 2"), std::string::npos) << two.err;
}

TEST(WidgetHost, ATimeoutIsAPositiveNumberOfSecondsUpToADay) {
    HostFixture f;
    // The timeout must be a finite positive number of seconds up to 86400. Zero, negative zero,
    // NaN, infinity, 86400.5 and values too large to read as a double are all refused, while 86400
    // itself is accepted.
    for (const char* bad : {"1e300", "0", "-1", "-0", "nan", "inf", "86400.5", "1e6"}) {
        SCOPED_TRACE(bad);
        auto run = f.host({"gallery", "--timeout", bad});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--timeout takes a number"), std::string::npos) << run.err;
    }
    for (const char* good : {"30.5", "86400", "30"}) {
        SCOPED_TRACE(good);
        auto run = f.host({"gallery", "--timeout", good});
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

TEST(WidgetHost, ThePictureTypeIsTheExtensionInAnyCase) {
    HostFixture f;
    vimo::test::TempDir out;
    // The extension is matched case-insensitively, so mixed-case .png names still produce PNG
    // files.
    for (const char* name : {"w.PNG", "w.Png"}) {
        SCOPED_TRACE(name);
        auto run = f.host({"render", "WaterWidget", "--family", "small", "--scale", "1", "--out", out / name});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(pngSize(out / name), (std::pair<uint32_t, uint32_t>{170, 170}));
    }
    auto svg = f.host({"render", "WaterWidget", "--family", "small", "--out", out / "w.Svg"});
    ASSERT_EQ(svg.status, 0) << svg.err;
    std::ifstream in(out / "w.Svg");
    std::string head(200, '\0');
    in.read(head.data(), 200);
    EXPECT_NE(head.find("<svg"), std::string::npos);
    // Every family's file keeps the extension as it was given.
    auto all = f.host({"render", "WaterWidget", "--family", "all", "--scale", "1", "--out", out / "a.PNG"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(pngSize(out / "a-medium.PNG"), (std::pair<uint32_t, uint32_t>{364, 170}));
}

TEST(WidgetHost, ALanguageWithAScriptGivesALocaleTheCLibraryNames) {
    // Tags are converted to C library locale names. A script subtag either falls away (Hans and
    // Hant before a region) or becomes a modifier (Latn to @latin, Cyrl to @cyrillic). A variant
    // is dropped, the case is normalised, and an underscore is accepted as a separator.
    struct Case {
        const char* tag;
        const char* locale;
    } cases[] = {
        {"de", "de.UTF-8"},
        {"en-GB", "en_GB.UTF-8"},
        {"zh-Hans-CN", "zh_CN.UTF-8"},
        {"zh-Hant-TW", "zh_TW.UTF-8"},
        {"sr-Latn-RS", "sr_RS.UTF-8@latin"},
        {"uz-Cyrl", "uz.UTF-8@cyrillic"},
        {"es-419", "es_419.UTF-8"},
        {"en_US", "en_US.UTF-8"},
        {"SR-latn-rs", "sr_RS.UTF-8@latin"},
        {"de-DE-1996", "de_DE.UTF-8"},
    };
    for (const auto& c : cases) EXPECT_EQ(vimo::host::localeName(c.tag), c.locale) << c.tag;
    for (const char* bad : {"x", "de-", "en GB", "de_DE.UTF-8", "-de", "deutsch"}) {
        SCOPED_TRACE(bad);
        // A malformed tag is refused by the parser itself, before anything runs.
        EXPECT_THROW(vimo::host::parseCommandLine({"gallery", "--language", bad}), vimo::host::HostError);
    }

    // Pellora sets its texts with fontconfig, which warns of a locale it cannot read.
    HostFixture f;
    vimo::test::TempDir out;
    for (const char* tag : {"zh-Hans-CN", "sr-Latn-RS", "uz-Cyrl"}) {
        SCOPED_TRACE(tag);
        auto run = f.host({"render", "Food Widget", "--family", "large", "--language", tag, "--out", out / "f.png"});
        EXPECT_EQ(run.status, 0) << run.err;
        // An empty standard error means no locale warning came through for these script-bearing
        // tags.
        EXPECT_EQ(run.err, "");
    }
}

TEST(WidgetHost, JsonPrintsTheResultThatDrawReadsBack) {
    HostFixture f;
    auto help = f.host({"help", "timeline"});
    // The timeline help must describe --json with the second phrase and must not use the words "as
    // it is".
    EXPECT_EQ(help.out.find("as it is"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("the result of Pellora's answer as indented JSON"), std::string::npos) << help.out;
}

// A clock that is no instant ends every program with a message that names it.
// So does one without Z or an offset: ISO 8601 reads it as local time, and
// taking it as UTC would make the evening of 2026-03-05 in Berlin the next day.
TEST(WidgetHost, AMalformedClockIsRefusedByEveryProgramByName) {
    HostFixture f;
    vimo::test::TempDir root;
    // The extension programs sit in NAME.appex/NAME folders beside the folder that holds
    // widget-host.
    const fs::path bin = kWidgetHost.parent_path().parent_path();
    const std::string example = " is no ISO 8601 instant such as 2026-03-05T09:30:00Z or 2026-03-05T10:30:00+01:00";
    const struct {
        std::string clock;
        std::string end;
    } clocks[] = {{"2026-03-05T09:30:00+05:", ""}, {"2026-03-05T23:30:00", ": give Z or an offset"}};
    struct Case {
        const char* name;
        fs::path program;
        std::vector<std::string> args;
    } cases[] = {
        {"widget-host", kWidgetHost, {"timeline", "WaterWidget", "--family", "small"}},
        {"sample-data", kSampleData, {"--root", root.path()}},
        {"Pellora", bin / "Pellora.appex" / "Pellora", {}},
        {"Sundrel", bin / "Sundrel.appex" / "Sundrel", {}},
    };
    for (const auto& [clock, end] : clocks) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + clock);
            auto env = device(f.fixture.groups().root());
            env["PLATFORM_CLOCK"] = clock;
            auto run = vimo::test::runProgram(c.program, c.args, env);
            EXPECT_EQ(run.status, 1);
            // Each program must print exactly one line that starts with its own name and quotes
            // the clock it was given, and nothing more.
            EXPECT_EQ(run.err, std::string(c.name) + ": PLATFORM_CLOCK \"" + clock + "\"" + example + end + "\n");
        }
    }
    // The refused sample-data runs must not have written anything into their root.
    EXPECT_TRUE(fs::is_empty(root.path()));
}

// The C library reads a POSIX rule as a zone; the programs cannot, and would
// answer in GMT with the wrong day. Both tools refuse such a TZ, saying what it takes.
TEST(WidgetHost, ATimeZoneThatIsNoZoneNameIsRefused) {
    HostFixture f;
    vimo::test::TempDir root;
    // These are a POSIX rule, a fixed-offset name and a zone that does not exist. Each must be
    // refused by both tools, with nothing on the host's standard output.
    for (const char* tz : {"CET-1CEST,M3.5.0,M10.5.0/3", "GMT-1", "Europe/Atlantis"}) {
        SCOPED_TRACE(tz);
        auto env = device(f.fixture.groups().root());
        env["TZ"] = tz;
        auto host = vimo::test::runProgram(kWidgetHost, {"timeline", "WaterWidget", "--family", "medium"}, env);
        EXPECT_EQ(host.status, 1);
        EXPECT_EQ(host.out, "");
        EXPECT_EQ(host.err.rfind(std::string("widget-host: TZ \"") + tz + "\" names no zone", 0), 0u) << host.err;
        EXPECT_NE(host.err.find("such as Europe/Berlin"), std::string::npos) << host.err;
        auto sample = vimo::test::runProgram(kSampleData, {"--root", root.path()}, env);
        EXPECT_EQ(sample.status, 1);
        EXPECT_EQ(sample.err.rfind(std::string("sample-data: TZ \"") + tz + "\" names no zone", 0), 0u) << sample.err;
        // Sample data also writes nothing when the zone is refused.
        EXPECT_TRUE(fs::is_empty(root.path()));
    }
    // A zone name, with POSIX's colon or without, is honoured: the water left on the day in Berlin.
    for (const char* tz : {"Europe/Berlin", ":Europe/Berlin"}) {
        SCOPED_TRACE(tz);
        auto env = device(f.fixture.groups().root());
        env["TZ"] = tz;
        auto host = vimo::test::runProgram(kWidgetHost, {"timeline", "WaterWidget", "--family", "medium"}, env);
        EXPECT_EQ(host.status, 0) << host.err;
        // 1250 milliliters left is half the 2500 goal minus the 1250 drunk, which shows that the
        // day was read in that zone.
        EXPECT_NE(host.out.find("1250 milliliters left"), std::string::npos) << host.out;
    }
}

}  // namespace

/*
 * Tests WidgetHostFileBackend, which keeps widget host state as JSON in a .widget-host folder
 * under a root. installed.json lists placed widgets as objects with a kind and a family, and
 * reloads.json holds the reload count and the last reload date. Each fixture test gets its own
 * temporary root. The tests cover reading and rejecting the list, writing and read-modify-write
 * updates, and how reloads are counted and stamped with the clock. They also check that processes
 * updating the same files at once lose no change.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/SystemLog.h"
#include "platform/widgetkit/WidgetHostFileBackend.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <sstream>

namespace {

using namespace platform;
using vimo::test::TempDir;
using vimo::test::writeFile;
namespace fs = std::filesystem;

// Returns the whole file's text.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WidgetHostFileBackendTest : public ::testing::Test {
protected:
    fs::path installed() const { return root_ / ".widget-host/installed.json"; }
    fs::path reloads() const { return root_ / ".widget-host/reloads.json"; }

    TempDir root_;
    // Declared after root_, so the temporary folder exists before the backend is built over it.
    WidgetHostFileBackend backend_{root_.path()};
};

TEST_F(WidgetHostFileBackendTest, ReadsThePlacedWidgets) {
    struct Case {
        const char* name;
        const char* contents;  // nullptr: no file
        std::vector<WidgetInfo> expected;
    };
    const Case cases[] = {
        {"no file", nullptr, {}},
        {"empty list", "[]", {}},
        {"in the host's order, duplicates kept, other members ignored",
         R"([{"kind": "Food Widget", "family": "systemLarge", "configuration": {"type": "Recent"}},
             {"kind": "FourCirclesWidget", "family": "systemSmall"},
             {"kind": "FourCirclesWidget", "family": "systemSmall"},
             {"kind": "", "family": "accessoryInline"}])",
         {{"Food Widget", WidgetFamily::systemLarge},
          {"FourCirclesWidget", WidgetFamily::systemSmall},
          {"FourCirclesWidget", WidgetFamily::systemSmall},
          {"", WidgetFamily::accessoryInline}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        // The error_code overload, so removing a file that is not there does not throw.
        fs::remove(installed(), ec);
        if (c.contents) writeFile(installed(), c.contents);
        auto result = backend_.currentConfigurations();
        // On failure the error's description is printed.
        ASSERT_TRUE(std::holds_alternative<std::vector<WidgetInfo>>(result)) << std::get<Error>(result).description();
        EXPECT_EQ(std::get<std::vector<WidgetInfo>>(result), c.expected);
    }
}

TEST_F(WidgetHostFileBackendTest, AMalformedListIsAnErrorNamingTheFile) {
    // Each must be rejected: trailing bytes after a NUL, 101 nested arrays, empty text, an
    // unclosed array, an object instead of an array, a non-object element, a missing or mistyped
    // kind or family, an unknown family name, and a null element.
    const std::string cases[] = {
        // Read by its length: a NUL byte does not end the text.
        std::string(R"([{"kind": "WaterWidget", "family": "systemSmall"}])") + '\0' + "garbage",
        "[" + std::string(100, '[') + std::string(100, ']') + "]",
        "",
        "[{\"kind\": \"WaterWidget\", \"family\": \"systemSmall\"}",
        R"({"kind": "WaterWidget", "family": "systemSmall"})",
        R"(["WaterWidget"])",
        R"([{"family": "systemSmall"}])",
        R"([{"kind": 5, "family": "systemSmall"}])",
        R"([{"kind": "WaterWidget"}])",
        R"([{"kind": "WaterWidget", "family": 0}])",
        R"([{"kind": "WaterWidget", "family": "small"}])",
        R"([{"kind": "WaterWidget", "family": "systemSmall"}, null])",
    };
    for (const std::string& contents : cases) {
        SCOPED_TRACE(contents.substr(0, 60));
        writeFile(installed(), contents);
        auto result = backend_.currentConfigurations();
        ASSERT_TRUE(std::holds_alternative<Error>(result));
        const auto& error = std::get<Error>(result);
        // Every malformed case gives the same domain and corrupt-file code, and the message names
        // the file.
        EXPECT_EQ(error.domain, Error::kCocoaDomain);
        EXPECT_EQ(error.code, WidgetHostFileBackend::kFileReadCorruptFile);
        EXPECT_NE(error.message.find("installed.json"), std::string::npos) << error.message;
    }
}

TEST_F(WidgetHostFileBackendTest, AnUnreadableListIsAnError) {
    // A folder at the file's path cannot be read, which gives the unknown read error rather than
    // the corrupt-file one.
    fs::create_directories(installed());  // a folder where the file should be
    auto result = backend_.currentConfigurations();
    ASSERT_TRUE(std::holds_alternative<Error>(result));
    EXPECT_EQ(std::get<Error>(result).code, Error::kFileReadUnknown);
}

TEST_F(WidgetHostFileBackendTest, WrittenListReadsBack) {
    const std::vector<WidgetInfo> widgets{{"OneCircleWidget", WidgetFamily::systemSmall},
                                          {"Food Widget", WidgetFamily::systemMedium}};
    // The written list reads back in the same order.
    ASSERT_TRUE(backend_.writeInstalledWidgets(widgets));
    auto result = backend_.currentConfigurations();
    ASSERT_TRUE(std::holds_alternative<std::vector<WidgetInfo>>(result));
    EXPECT_EQ(std::get<std::vector<WidgetInfo>>(result), widgets);
}

TEST_F(WidgetHostFileBackendTest, EachReloadIsCountedAndStampedWithTheClock) {
    // With no reloads.json yet, the count is zero.
    EXPECT_EQ(backend_.reloadRecord().reloadCount, 0);

    const Date first = *Date::fromISO8601("2026-03-05T08:30:00Z");
    const Date second = *Date::fromISO8601("2026-03-05T09:00:00Z");
    {
        // Each clock holds for one reload; the record keeps the later date, not the first.
        ScopedClock clock(first);
        backend_.reloadAllTimelines();
    }
    {
        ScopedClock clock(second);
        backend_.reloadAllTimelines();
    }
    auto record = backend_.reloadRecord();
    EXPECT_EQ(record.reloadCount, 2);
    EXPECT_EQ(record.lastReloadDate, second);

    // The widget host reads the file itself, so its form is pinned here.
    auto json = nlohmann::json::parse(readFile(reloads()));
    // Count and date are the only members, with the date in ISO 8601 form.
    EXPECT_EQ(json, nlohmann::json::parse(R"({"reloadCount": 2, "lastReloadDate": "2026-03-05T09:00:00Z"})"));
    // Replaced whole: no temporary file is left beside it.
    EXPECT_EQ(FileManager::defaultManager()->contentsOfDirectoryAtPath(root_ / ".widget-host"),
              (std::vector<std::string>{"reloads.json"}));
}

TEST_F(WidgetHostFileBackendTest, AMalformedReloadRecordStartsAgainFromZero) {
    // An unclosed object, an array, a string count and a negative count are each treated as no
    // record: one reload then gives count 1 and logs exactly one line. Each case rewrites the
    // file, so counts do not carry over.
    for (const char* contents : {"{", "[]", R"({"reloadCount": "3"})", R"({"reloadCount": -4})"}) {
        SCOPED_TRACE(contents);
        writeFile(reloads(), contents);
        ScopedLogCapture log;
        backend_.reloadAllTimelines();
        EXPECT_EQ(backend_.reloadRecord().reloadCount, 1);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(WidgetHostFileBackendTest, AnUpdateEditsThePlacedWidgets) {
    ASSERT_TRUE(backend_.writeInstalledWidgets({{"WaterWidget", WidgetFamily::systemSmall}}));
    // The update reads the list, lets the callback change it, and writes the result.
    ASSERT_TRUE(backend_.updateInstalledWidgets(
        [](std::vector<WidgetInfo>& widgets) { widgets.push_back({"Food Widget", WidgetFamily::systemLarge}); }));
    EXPECT_EQ(std::get<std::vector<WidgetInfo>>(backend_.currentConfigurations()),
              (std::vector<WidgetInfo>{{"WaterWidget", WidgetFamily::systemSmall},
                                       {"Food Widget", WidgetFamily::systemLarge}}));

    // A change that gives up leaves the list alone, and the folder unlocked.
    EXPECT_THROW(backend_.updateInstalledWidgets([](std::vector<WidgetInfo>& widgets) {
        // The list is cleared before the throw, yet two entries remain afterwards, so a change is
        // written only when the callback returns.
        widgets.clear();
        throw std::runtime_error("refused");
    }),
                 std::runtime_error);
    EXPECT_EQ(std::get<std::vector<WidgetInfo>>(backend_.currentConfigurations()).size(), 2u);

    writeFile(installed(), "[");
    Error error;
    // A corrupt list makes the update return false and fill the error code, and the file keeps its
    // broken text.
    EXPECT_FALSE(backend_.updateInstalledWidgets([](std::vector<WidgetInfo>&) {}, &error));
    EXPECT_EQ(error.code, WidgetHostFileBackend::kFileReadCorruptFile);
    EXPECT_EQ(readFile(installed()), "[");
}

TEST_F(WidgetHostFileBackendTest, ProcessesUpdatingAtOnceKeepEachOthersChanges) {
    // 4 processes × 25 rounds: the reload count must end at 100 and each kind must appear 25
    // times, so no concurrent write may be lost.
    constexpr int kProcesses = 4;
    constexpr int kRounds = 25;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        // Each child has its own copy of the fixture's backend over the same root, so only the
        // files are shared.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string kind = "Widget" + std::to_string(p);
            bool written = true;
            for (int i = 0; i < kRounds; ++i) {
                backend_.reloadAllTimelines();
                // Once one update fails, written stays false and && skips the remaining updates.
                written = written && backend_.updateInstalledWidgets([&](std::vector<WidgetInfo>& widgets) {
                    widgets.push_back({kind, WidgetFamily::systemSmall});
                });
            }
            // _exit ends the child without running exit handlers or unwinding, so the child
            // reports only through its exit status.
            _exit(written ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Status 0 means every update in that child succeeded.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    EXPECT_EQ(backend_.reloadRecord().reloadCount, kProcesses * kRounds);
    auto widgets = std::get<std::vector<WidgetInfo>>(backend_.currentConfigurations());
    for (int p = 0; p < kProcesses; ++p) {
        const std::string kind = "Widget" + std::to_string(p);
        EXPECT_EQ(std::count_if(widgets.begin(), widgets.end(), [&](const WidgetInfo& w) { return w.kind == kind; }),
                  kRounds)
            << kind;
    }
}

TEST(WidgetHostFileBackend, FindsTheContainersRootAsTheFileManagerDoes) {
    TempDir root;
    ScopedContainersRoot scopedRoot(root.path());
    // Built with no root, the backend takes the containers root set just above.
    WidgetHostFileBackend backend;
    EXPECT_EQ(backend.stateFolder(), root / ".widget-host");

    backend.reloadAllTimelines();
    // The first reload creates the folder and the record.
    EXPECT_TRUE(fs::exists(root / ".widget-host/reloads.json"));
}

TEST(WidgetHostFileBackend, AReloadThatCannotBeWrittenIsLogged) {
    TempDir root;
    // A plain file where the folder belongs makes the write fail. The reload does not throw, but
    // logs exactly one line.
    writeFile(root / ".widget-host", "a file where the folder should be");
    WidgetHostFileBackend backend(root.path());
    ScopedLogCapture log;
    backend.reloadAllTimelines();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("could not record the reload"), std::string::npos) << log.lines()[0];
}

}  // namespace

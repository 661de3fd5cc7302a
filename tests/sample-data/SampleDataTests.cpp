#include "tests/support/TempDir.h"
#include "tests/widget-host/HostRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using vimo::test::HostRun;

const fs::path kSampleData = SAMPLE_DATA_EXECUTABLE;
const fs::path kBundle = PELLORA_BUNDLE;
const char* const kGroup = "group.com.vimo.widgets";

std::map<std::string, std::string> device(const fs::path& root) {
    return {{"APP_GROUP_CONTAINERS", root.string()}, {"PLATFORM_CLOCK", "2026-03-05T09:30:00Z"}, {"TZ", "Europe/Berlin"}};
}

HostRun sampleData(const std::vector<std::string>& args, const std::map<std::string, std::string>& environment) {
    return vimo::test::runProgram(kSampleData, args, environment);
}

// Every file and folder under `root` with its bytes, to tell any change.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string& bytes = files[fs::relative(entry.path(), root).string()];
        if (!entry.is_regular_file()) {
            bytes = "<folder>";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        bytes = read.str();
    }
    return files;
}

// A run that cannot finish fails before the old container is touched, or
// leaves it as it was: the diary is never lost to a half-written one.
TEST(SampleData, ARunThatCannotFinishLeavesTheContainerAsItWas) {
    vimo::test::TempDir dir;
    const fs::path root = dir / "groups";
    ASSERT_EQ(sampleData({"--root", root.string()}, device(root)).status, 0);
    const auto before = snapshot(root);
    ASSERT_TRUE(before.contains(std::string(kGroup) + "/Documents/VimoModel.sqlite"));

    // A bundle whose data model cannot be read fails while the new container is written.
    const fs::path broken = dir / "Broken.appex";
    fs::copy(kBundle, broken, fs::copy_options::recursive);
    vimo::test::writeFile(broken / "VimoModel.momd" / "model.json", "{");

    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"malformed clock", {{"PLATFORM_CLOCK", "bad"}}, {}, "PLATFORM_CLOCK \"bad\""},
        {"no such day", {{"PLATFORM_CLOCK", "2026-02-30T09:30:00Z"}}, {}, "is no ISO 8601 instant"},
        {"unknown zone", {{"TZ", "Europe/Atlantis"}}, {}, "Europe/Atlantis"},
        {"no bundle", {}, {"--bundle", (dir / "Missing.appex").string()}, "Missing.appex"},
        {"unreadable model", {}, {"--bundle", broken.string()}, "model"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto environment = device(root);
        for (const auto& [key, value] : c.environment) environment[key] = value;
        auto args = c.args;
        args.insert(args.end(), {"--root", root.string()});
        auto run = sampleData(args, environment);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(snapshot(root) == before) << "the containers root changed";
    }
}

TEST(SampleData, ReplacesOnlyAContainerItWroteUnlessForced) {
    vimo::test::TempDir dir;
    const fs::path root = dir / "groups";
    const fs::path container = root / kGroup;
    vimo::test::writeFile(container / "Settings.plist", "the user's own settings");
    vimo::test::writeFile(container / "Documents" / "notes.txt", "the user's own notes");
    const auto foreign = snapshot(root);

    auto refused = sampleData({"--root", root.string()}, device(root));
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.err.find(container.string()), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_TRUE(snapshot(root) == foreign) << "a container sample-data did not write changed";

    auto forced = sampleData({"--root", root.string(), "--force"}, device(root));
    ASSERT_EQ(forced.status, 0) << forced.err;
    EXPECT_FALSE(fs::exists(container / "Documents" / "notes.txt"));
    EXPECT_TRUE(fs::exists(container / "Documents" / "VimoModel.sqlite"));

    // Now it is the tool's own, replaced without being asked; nothing is left beside it.
    auto again = sampleData({"--root", root.string()}, device(root));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(fs::exists(container / "Documents" / "VimoModel.sqlite"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{kGroup});
}

TEST(SampleData, WritesIntoAnEmptyFolderAndRefusesAFileInTheContainersPlace) {
    vimo::test::TempDir dir;
    const fs::path root = dir / "groups";
    fs::create_directories(root / kGroup);
    auto empty = sampleData({"--root", root.string()}, device(root));
    ASSERT_EQ(empty.status, 0) << empty.err;
    EXPECT_TRUE(fs::exists(root / kGroup / "Settings.plist"));

    const fs::path other = dir / "other";
    vimo::test::writeFile(other / kGroup, "a file");
    auto file = sampleData({"--root", other.string()}, device(other));
    EXPECT_NE(file.status, 0);
    EXPECT_NE(file.err.find("is not a folder"), std::string::npos) << file.err;
    EXPECT_TRUE(fs::is_regular_file(other / kGroup));
}

TEST(SampleData, HelpGoesToStandardOutput) {
    vimo::test::TempDir dir;
    auto help = sampleData({"--help"}, device(dir.path()));
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* option : {"--root", "--bundle", "--force"})
        EXPECT_NE(help.out.find(option), std::string::npos) << help.out;
    EXPECT_TRUE(fs::is_empty(dir.path()));

    auto unknown = sampleData({"--rooot", "x"}, device(dir.path()));
    EXPECT_NE(unknown.status, 0);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find("--rooot"), std::string::npos) << unknown.err;
}

}  // namespace

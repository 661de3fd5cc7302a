#include "tests/docs/DocExamples.h"
#include "tests/support/TempDir.h"
#include "tests/widget-host/HostRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

bool isCommandOfTheBuild(const std::string& line) {
    return line.starts_with("build/") || line.starts_with("echo ") || line.starts_with("export ");
}

// A file that a command wrote into `dir`: NAME.EXT itself, or NAME-FAMILY.EXT
// for each family when it drew several.
bool wroteFile(const fs::path& dir, const std::string& name) {
    fs::path wanted(name);
    std::string stem = wanted.stem().string() + "-", extension = wanted.extension().string();
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string found = entry.path().filename().string();
        bool named = found == name || (found.starts_with(stem) && found.ends_with(extension));
        if (named && entry.is_regular_file() && entry.file_size() > 0) return true;
    }
    return false;
}

// The README's shell blocks whose every command runs a program of the build
// folder (not the set-up scripts, not the benchmark build) are run as written,
// line by line, from a folder where `build` is this build. Each must succeed
// and leave what it says: the file after --out or >, else some output; a
// request piped into a program gets a result. An exported
// APP_GROUP_CONTAINERS is replaced by the test's own folder.
TEST(ReadmeCommands, TheProgramAndWidgetHostExamplesRun) {
    vimo::test::TempDir dir;
    fs::create_directory_symlink(DOCS_BUILD_DIR, dir / "build");
    const fs::path containers = dir / "app-groups";
    const std::map<std::string, std::string> machine = {{"APP_GROUP_CONTAINERS", containers.string()},
                                                        {"HOME", dir.path().string()},
                                                        {"LANGUAGE", "en"},
                                                        {"LC_ALL", "C.UTF-8"}};
    const std::regex out(R"(--out\s+(\S+))"), redirect(R"(>\s*(\S+))"), comment(R"(\s+#\s.*$)");
    std::map<std::string, int> ran;
    for (const auto& block : vimo::test::fencedBlocks(vimo::test::readTextFile(fs::path(DOCS_SOURCE_DIR) / "README.md"))) {
        if (vimo::test::infoWords(block) != std::vector<std::string>{"sh"}) continue;
        bool runnable = true;
        for (const auto& [number, line] : block.lines)
            runnable = runnable && (line.empty() || line.starts_with("#") || isCommandOfTheBuild(line));
        if (!runnable) continue;
        auto environment = machine;
        for (const auto& [number, line] : block.lines) {
            if (line.empty() || line.starts_with("#")) continue;
            SCOPED_TRACE("README.md:" + std::to_string(number) + ": " + line);
            std::string command = std::regex_replace(line, comment, "");
            if (command.starts_with("export ")) {
                std::istringstream words(command.substr(7));
                for (std::string word; words >> word;) {
                    auto equals = word.find('=');
                    ASSERT_NE(equals, std::string::npos);
                    std::string name = word.substr(0, equals);
                    environment[name] = name == "APP_GROUP_CONTAINERS" ? containers.string() : word.substr(equals + 1);
                }
                continue;
            }
            auto run = vimo::test::runProgram("/bin/sh", {"-c", R"(cd "$0" && eval "$1")", dir.path().string(), command},
                                              environment);
            EXPECT_EQ(run.status, 0) << run.err;
            std::smatch written;
            if (std::regex_search(command, written, out) || std::regex_search(command, written, redirect)) {
                EXPECT_TRUE(wroteFile(dir.path(), written[1])) << written[1] << " was not written";
            } else {
                EXPECT_FALSE(run.out.empty());
            }
            if (command.find(".appex/") != std::string::npos) {
                std::istringstream answers(run.out);
                for (std::string answer; std::getline(answers, answer);)
                    EXPECT_TRUE(json::parse(answer, nullptr, false).contains("result")) << answer;
            }
            std::smatch program;
            if (std::regex_search(command, program, std::regex(R"(build/(bin/[\w-]+|\w+\.appex/\w+))"))) ++ran[program[1]];
        }
    }
    // Guards against commands that the test no longer finds.
    for (const char* program : {"Sundrel.appex/Sundrel", "bin/sample-data", "bin/widget-host"})
        EXPECT_GT(ran[program], 0) << program;
}

}  // namespace

/*
 * Checks that every JSON example in docs/protocol.md matches what the program it names really
 * answers. The sample-data program first fills a temporary app-group container under one fixed
 * device environment. Each block labelled "json <program>" then gets its own session of that
 * program with the same environment, and its lines are sent and compared in request/answer pairs
 * through matchesDocumented. Failures point at document lines, and per-program counters make sure
 * examples of both programs are still found.
 */
#include "tests/docs/DocExamples.h"
#include "tests/sundrel/ProgramSession.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using vimo::test::ProgramSession;

// The device that docs/protocol.md says its examples come from.
std::map<std::string, std::string> documentedDevice(const fs::path& containers) {
    // Fixing the clock, zone, language, locale and OS version means each run sees the same device,
    // so answers that depend on them can be compared with fixed text.
    return {{"APP_GROUP_CONTAINERS", containers.string()},
            {"PLATFORM_CLOCK", "2026-03-05T09:30:00Z"},
            {"TZ", "Europe/Berlin"},
            {"LANGUAGE", "en"},
            {"LC_ALL", "C.UTF-8"},
            {"PLATFORM_OS_VERSION", "17.0"}};
}

// Each example block names its program after "json"; its lines are a request
// and its answer, in turn. A block's requests go to one run of its program on
// the sample container, and each answer is compared with the documented one.
TEST(ProtocolDoc, EveryExampleIsWhatTheProgramAnswers) {
    const fs::path document = fs::path(DOCS_SOURCE_DIR) / "docs/protocol.md";
    const std::map<std::string, fs::path> programs = {{"Pellora", PELLORA_EXECUTABLE},
                                                      {"Sundrel", SUNDREL_EXECUTABLE}};
    vimo::test::TempDir dir;
    auto device = documentedDevice(dir / "app-groups");
    // The container must be filled before any example session starts, because every session gets
    // the same APP_GROUP_CONTAINERS; a nonzero exit ends the test here.
    ProgramSession sampleData(SAMPLE_DATA_EXECUTABLE, device);
    ASSERT_EQ(sampleData.finish(), 0);

    std::map<std::string, int> asked;
    for (const auto& block : vimo::test::fencedBlocks(vimo::test::readTextFile(document))) {
        auto words = vimo::test::infoWords(block);
        if (words.empty() || words[0] != "json") continue;
        // Each entry of block.lines pairs a document line number with its text, so the first
        // content line's number minus one is the fence line; an empty block reports 0.
        int opening = block.lines.empty() ? 0 : block.lines.front().first - 1;
        std::string at = "docs/protocol.md:" + std::to_string(opening);
        if (words.size() != 2 || !programs.contains(words[1])) {
            ADD_FAILURE() << at << ": a JSON block is an example and names its program (Pellora or Sundrel) after \"json\"";
            continue;
        }
        // Blank lines are dropped before pairing, so they may separate examples freely.
        std::vector<std::pair<int, std::string>> lines;
        for (const auto& line : block.lines)
            if (!line.second.empty()) lines.push_back(line);
        // An odd count means a request without its answer, e.g. three lines; the block is skipped
        // without starting the program.
        if (lines.size() % 2 != 0) {
            ADD_FAILURE() << at << ": an example block holds requests each followed by its answer";
            continue;
        }
        ProgramSession program(programs.at(words[1]), device);
        for (size_t i = 0; i < lines.size(); i += 2) {
            const auto& [number, request] = lines[i];
            const auto& [answerNumber, documentedText] = lines[i + 1];
            std::string place = "docs/protocol.md:" + std::to_string(answerNumber);
            ++asked[words[1]];
            // With exceptions off, a parse error gives a discarded value instead of throwing; in
            // that case the request is not sent, and the next pair still lines up.
            json documented = json::parse(documentedText, nullptr, false);
            if (documented.is_discarded()) {
                ADD_FAILURE() << place << ": the documented answer is no JSON";
                continue;
            }
            // A failed write and a missing reply both end up as nullopt; the rest of the block is
            // then skipped.
            auto answer = program.writeLine(request) ? program.readLine() : std::nullopt;
            if (!answer) {
                ADD_FAILURE() << "docs/protocol.md:" << number << ": " << words[1] << " gave no answer to " << request;
                break;
            }
            json answered = json::parse(*answer, nullptr, false);
            std::string why;
            if (answered.is_discarded())
                ADD_FAILURE() << place << ": the answer is no JSON: " << answer->substr(0, 300);
            else if (!vimo::test::matchesDocumented(documented, answered, why))
                ADD_FAILURE() << place << ": " << words[1] << " answers otherwise at " << why
                              << "\nits answer: " << answer->substr(0, 2000);
        }
        // The session is finished even after a break, and its exit status must still be 0.
        EXPECT_EQ(program.finish(), 0) << at;
    }
    // Guards against examples that the test no longer finds.
    EXPECT_GT(asked["Pellora"], 0);
    EXPECT_GT(asked["Sundrel"], 0);
}

}  // namespace

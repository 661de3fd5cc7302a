// The documents name files, headings, classes, test executables, build
// options, benchmarks and their options; each must exist, so that a rename or
// a removal shows where the documents must follow.
#include "tests/docs/DocExamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = DOCS_SOURCE_DIR;

// README.md, every document under docs/ and fuzz/README.md, relative to the source folder.
std::vector<fs::path> documents() {
    std::vector<fs::path> found = {"README.md", "fuzz/README.md"};
    for (const auto& entry : fs::directory_iterator(kSource / "docs"))
        if (entry.path().extension() == ".md") found.push_back(fs::relative(entry.path(), kSource));
    std::sort(found.begin() + 2, found.end());
    return found;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}

// The document's lines outside fenced code blocks, numbered from 1; a line
// inside one is left empty, so that numbers stay those of the file.
std::vector<std::string> proseLines(const std::string& markdown) {
    auto all = lines(markdown);
    bool fenced = false;
    for (auto& line : all) {
        bool fence = line.starts_with("```");
        if (fenced || fence) line.clear();
        if (fence) fenced = !fenced;
    }
    return all;
}

// The inline code spans of a line of prose: `a`, ``b``.
std::vector<std::string> codeSpans(const std::string& line) {
    std::vector<std::string> spans;
    static const std::regex span(R"((`+)([^`]+?)\1)");
    for (std::sregex_iterator it(line.begin(), line.end(), span), end; it != end; ++it) spans.push_back((*it)[2]);
    return spans;
}

std::string withoutCodeSpans(const std::string& line) {
    static const std::regex span(R"((`+)[^`]+?\1)");
    return std::regex_replace(line, span, "");
}

// The anchor a heading gets: lower case, letters, digits, '-' and '_' kept,
// spaces as '-', other ASCII punctuation dropped; later equal ones get -1, -2, ….
std::set<std::string> headingAnchors(const std::string& markdown) {
    std::set<std::string> anchors;
    std::map<std::string, int> seen;
    for (const auto& line : proseLines(markdown)) {
        if (!line.starts_with("#")) continue;
        std::string title = line.substr(line.find_first_not_of('#'));
        std::string anchor;
        for (unsigned char c : title) {
            if (std::isalnum(c)) anchor += static_cast<char>(std::tolower(c));
            else if (c == ' ') anchor += '-';
            else if (c == '-' || c == '_' || c >= 0x80) anchor += static_cast<char>(c);
        }
        anchor.erase(0, anchor.find_first_not_of('-'));
        int n = seen[anchor]++;
        anchors.insert(n == 0 ? anchor : anchor + "-" + std::to_string(n));
    }
    return anchors;
}

TEST(DocReferences, HeadingAnchorsAreThoseAMarkdownViewerMakes) {
    auto anchors = headingAnchors("# Vimo\n## The host app's store\n### `placeholder`, `snapshot`\n"
                                  "```\n# not a heading\n```\n## Tests\n## Tests\n");
    EXPECT_EQ(anchors, (std::set<std::string>{"vimo", "the-host-apps-store", "placeholder-snapshot", "tests", "tests-1"}));
}

// Every relative link of every document leads to a file or folder of the
// source tree, and its #anchor to a heading of that document; every document
// under docs/ is reached from the README.
TEST(DocReferences, EveryRelativeLinkLeadsToAFileAndHeadingThatExist) {
    static const std::regex link(R"(\]\(([^)\s]+)\))");
    std::set<fs::path> linkedFromReadme;
    for (const auto& document : documents()) {
        auto prose = proseLines(vimo::test::readTextFile(kSource / document));
        for (size_t n = 0; n < prose.size(); ++n) {
            std::string line = withoutCodeSpans(prose[n]);
            for (std::sregex_iterator it(line.begin(), line.end(), link), end; it != end; ++it) {
                std::string target = (*it)[1];
                SCOPED_TRACE(document.string() + ":" + std::to_string(n + 1) + ": " + target);
                if (target.find("://") != std::string::npos || target.starts_with("mailto:")) continue;
                auto hash = target.find('#');
                std::string file = target.substr(0, hash);
                fs::path resolved = file.empty() ? document : (document.parent_path() / file).lexically_normal();
                ASSERT_TRUE(fs::exists(kSource / resolved)) << resolved << " does not exist";
                if (document == "README.md") linkedFromReadme.insert(resolved);
                if (hash == std::string::npos) continue;
                ASSERT_EQ(resolved.extension(), ".md") << "an anchor into a file that has no headings";
                auto anchors = headingAnchors(vimo::test::readTextFile(kSource / resolved));
                EXPECT_TRUE(anchors.contains(target.substr(hash + 1))) << "no such heading in " << resolved;
            }
        }
    }
    for (const auto& document : documents()) {
        if (document.parent_path() == "docs") {
            EXPECT_TRUE(linkedFromReadme.contains(document)) << document << " is not linked from README.md";
        }
    }
    for (const char* wanted : {"docs/architecture.md", "docs/performance.md", "docs/protocol.md"})
        EXPECT_TRUE(linkedFromReadme.contains(wanted)) << wanted << " is not linked from README.md";
}

// The headers, sources and CMake lists of the code's folders, read once.
const std::vector<std::pair<fs::path, std::string>>& sourceFiles() {
    static const auto files = [] {
        std::vector<std::pair<fs::path, std::string>> all;
        for (const char* top : {"platform", "store", "widgetdata", "intents", "widgets", "programs", "tools", "tests",
                                "bench", "fuzz"})
            for (const auto& entry : fs::recursive_directory_iterator(kSource / top)) {
                auto extension = entry.path().extension();
                if (extension == ".h" || extension == ".cpp" || entry.path().filename() == "CMakeLists.txt")
                    all.emplace_back(entry.path(), vimo::test::readTextFile(entry.path()));
            }
        return all;
    }();
    return files;
}

// Whether the source declares `Type::member` (or `Type::Nested`): the text
// itself, or a header that declares the type and names the member.
bool sourceDeclares(const std::string& qualified) {
    auto separator = qualified.rfind("::");
    std::string inner = qualified.substr(0, separator), member = qualified.substr(separator + 2);
    std::string type = inner.substr(inner.rfind(':') == std::string::npos ? 0 : inner.rfind(':') + 1);
    std::regex pair("\\b" + type + "::" + member + "\\b");
    std::regex declared("(class|struct|enum class|namespace) " + type + R"(\b)");
    std::regex named("\\b" + member + "\\b");
    for (const auto& [path, text] : sourceFiles()) {
        if (std::regex_search(text, pair)) return true;
        if (path.extension() == ".h" && std::regex_search(text, declared) && std::regex_search(text, named))
            return true;
    }
    return false;
}

// What a document names in code: source paths (a top folder and more, without
// placeholders such as <folder>), test executables (`…_tests`) and qualified
// names (`Type::member`, `Type::member()`).
TEST(DocReferences, EverySourcePathTestAndNameInCodeExists) {
    std::set<std::string> tops;
    for (const auto& entry : fs::directory_iterator(kSource))
        if (entry.is_directory() && !entry.path().filename().string().starts_with(".") &&
            !entry.path().filename().string().starts_with("build"))
            tops.insert(entry.path().filename().string());
    std::string testLists;
    for (const auto& [path, text] : sourceFiles())
        if (path.filename() == "CMakeLists.txt") testLists += text;
    static const std::regex placeholder(R"([<>…*{}$\s])");
    static const std::regex testName(R"([a-z_]+_tests)");
    static const std::regex qualified(R"(([A-Za-z_]\w*::)+[A-Za-z_]\w*(\(\))?)");
    int names = 0;
    for (const auto& document : documents()) {
        auto prose = proseLines(vimo::test::readTextFile(kSource / document));
        for (size_t n = 0; n < prose.size(); ++n)
            for (std::string span : codeSpans(prose[n])) {
                SCOPED_TRACE(document.string() + ":" + std::to_string(n + 1) + ": `" + span + "`");
                auto slash = span.find('/');
                if (slash != std::string::npos && tops.contains(span.substr(0, slash)) &&
                    !std::regex_search(span, placeholder)) {
                    EXPECT_TRUE(fs::exists(kSource / span)) << span << " does not exist";
                } else if (std::regex_match(span, testName)) {
                    EXPECT_NE(testLists.find("vimo_add_test(" + span + "\n"), std::string::npos)
                        << "no test executable " << span;
                } else if (std::regex_match(span, qualified)) {
                    if (span.ends_with("()")) span.resize(span.size() - 2);
                    EXPECT_TRUE(sourceDeclares(span)) << span << " is not in the source";
                    ++names;
                }
            }
    }
    EXPECT_GT(names, 0) << "the documents name no class member: the check no longer finds them";
}

struct BenchProgram {
    fs::path source;  // its main source file
    std::string path;  // where the build puts it, from the build folder
};

// The benchmark programs of bench/CMakeLists.txt.
std::map<std::string, BenchProgram> benchPrograms() {
    std::map<std::string, BenchProgram> programs;
    std::string cmake = vimo::test::readTextFile(kSource / "bench/CMakeLists.txt");
    static const std::regex executable(R"(add_executable\(([\w-]+) (\w+\.cpp)\))");
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), executable), end; it != end; ++it) {
        std::string name = (*it)[1];
        bool inBin = cmake.find("set_target_properties(" + name + " PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)") !=
                     std::string::npos;
        programs[name] = {kSource / "bench" / (*it)[2].str(), (inBin ? "bin/" : "bench/") + name};
    }
    return programs;
}

// docs/performance.md names every benchmark program and says how to build and
// run it, configures with options the build has, and gives each program only
// options it takes: every --option of a paragraph (or of a command line) that
// names a benchmark program or widget-host is one that a program named there
// reads (Google Benchmark's own --benchmark_… aside).
TEST(DocReferences, ThePerformanceDocumentNamesRealBenchmarksAndOptions) {
    const fs::path document = "docs/performance.md";
    ASSERT_TRUE(fs::exists(kSource / document));
    const std::string text = vimo::test::readTextFile(kSource / document);
    std::map<std::string, fs::path> programs;  // each with the file that reads its options
    for (const auto& [name, program] : benchPrograms()) programs[name] = program.source;
    ASSERT_TRUE(programs.contains("request_bench"));
    programs["widget-host"] = kSource / "tools/widget-host/CommandLine.cpp";

    const std::string cmake = vimo::test::readTextFile(kSource / "CMakeLists.txt");
    static const std::regex define(R"(-D(VIMO_\w+)=)");
    for (std::sregex_iterator it(text.begin(), text.end(), define), end; it != end; ++it)
        EXPECT_NE(cmake.find("option(" + (*it)[1].str() + " "), std::string::npos) << "no build option " << (*it)[1];

    static const std::regex build(R"(ninja -C build-bench((?: [\w-]+)+))");
    std::set<std::string> built;
    for (std::sregex_iterator it(text.begin(), text.end(), build), end; it != end; ++it) {
        std::istringstream targets((*it)[1]);
        for (std::string target; targets >> target;) built.insert(target);
    }
    for (const auto& [name, program] : benchPrograms()) {
        EXPECT_TRUE(built.contains(name)) << document << " does not say how to build " << name;
        EXPECT_NE(text.find("build-bench/" + program.path), std::string::npos)
            << document << " does not run " << name << " from build-bench/" << program.path;
    }
    for (const auto& name : built) EXPECT_TRUE(programs.contains(name)) << "no benchmark program " << name;

    // Paragraphs of prose; each line of a code block on its own.
    std::vector<std::pair<int, std::string>> paragraphs;
    bool fenced = false, open = false;
    int n = 0;
    for (const auto& line : lines(text)) {
        ++n;
        if (line.starts_with("```")) {
            fenced = !fenced;
            open = false;
        } else if (fenced) {
            paragraphs.emplace_back(n, line);
        } else if (line.empty()) {
            open = false;
        } else if (open) {
            paragraphs.back().second += " " + line;
        } else {
            paragraphs.emplace_back(n, line);
            open = true;
        }
    }
    static const std::regex option(R"((^|[\s`(])(--[a-z][\w-]*))");
    int checked = 0;
    for (const auto& [number, paragraph] : paragraphs) {
        std::vector<std::string> named;
        for (const auto& [name, source] : programs)
            if (std::regex_search(paragraph, std::regex("(^|[^\\w-])" + name + "([^\\w-]|$)"))) named.push_back(name);
        for (std::sregex_iterator it(paragraph.begin(), paragraph.end(), option), end; it != end; ++it) {
            std::string flag = (*it)[2];
            SCOPED_TRACE(document.string() + ":" + std::to_string(number) + ": " + flag);
            // Google Benchmark's own, or an option of a command that is no benchmark's.
            if (flag.starts_with("--benchmark_") || named.empty()) continue;
            bool taken = std::any_of(named.begin(), named.end(), [&](const std::string& name) {
                return vimo::test::readTextFile(programs[name]).find("\"" + flag + "\"") != std::string::npos;
            });
            EXPECT_TRUE(taken) << "no program of the paragraph takes " << flag;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no option found: the check no longer reads the document";
}

}  // namespace

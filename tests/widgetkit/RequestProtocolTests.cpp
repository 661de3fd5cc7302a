#include "platform/widgetkit/RequestProtocol.h"

#include "platform/foundation/FormatConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::Request;
using platform::RequestDispatcher;
using platform::RequestError;

RequestDispatcher echoDispatcher() {
    RequestDispatcher dispatcher;
    dispatcher.registerMethod("echo", [](const Request& r) { return nlohmann::ordered_json(r.stringField("text")); });
    dispatcher.registerMethod("fail", [](const Request&) -> nlohmann::ordered_json {
        throw RequestError("custom", "it failed");
    });
    dispatcher.registerMethod("crash", [](const Request&) -> nlohmann::ordered_json { throw std::runtime_error("boom"); });
    return dispatcher;
}

// `value` inside `levels` arrays: nested(2, "7") is [[7]].
std::string nested(int levels, const std::string& value) {
    return std::string(levels, '[') + value + std::string(levels, ']');
}

TEST(RequestProtocol, EveryLineGetsOneAnswer) {
    struct Case {
        const char* name;
        std::string line;
        std::string answer;
    } cases[] = {
        {"result", R"({"id":1,"method":"echo","text":"hi"})", R"({"id":1,"result":"hi"})"},
        {"text id and extra members", R"({"extra":[1],"method":"echo","id":"a","text":"é"})", R"({"id":"a","result":"é"})"},
        {"no id", R"({"method":"echo","text":"x"})", R"({"id":null,"result":"x"})"},
        {"blank", "", R"({"id":null,"error":{"code":"emptyRequest","message":"empty line: expected one JSON object"}})"},
        {"spaces and CR", " \t\r", R"({"id":null,"error":{"code":"emptyRequest","message":"empty line: expected one JSON object"}})"},
        {"not JSON", "{\"id\":1,", R"({"id":null,"error":{"code":"invalidJSON","message":"the line is not valid JSON"}})"},
        {"two objects", "{} {}", R"({"id":null,"error":{"code":"invalidJSON","message":"the line is not valid JSON"}})"},
        {"invalid UTF-8", "{\"id\":1,\"method\":\"echo\",\"text\":\"\xff\"}",
         R"({"id":null,"error":{"code":"invalidJSON","message":"the line is not valid JSON"}})"},
        {"array", "[1,2]", R"({"id":null,"error":{"code":"invalidRequest","message":"a request must be a JSON object"}})"},
        {"number", "42", R"({"id":null,"error":{"code":"invalidRequest","message":"a request must be a JSON object"}})"},
        {"no method", R"({"id":2})", R"({"id":2,"error":{"code":"missingField","message":"the request has no \"method\" member"}})"},
        {"method not text", R"({"id":3,"method":null})",
         R"({"id":3,"error":{"code":"invalidField","message":"the \"method\" member must be a text"}})"},
        {"unknown method", R"({"id":4,"method":"Echo"})", R"({"id":4,"error":{"code":"unknownMethod","message":"unknown method \"Echo\""}})"},
        {"handler's own error", R"({"id":5,"method":"fail"})", R"({"id":5,"error":{"code":"custom","message":"it failed"}})"},
        {"handler crash", R"({"id":6,"method":"crash"})", R"({"id":6,"error":{"code":"internalError","message":"boom"}})"},
        {"handler's missing field", R"({"id":7,"method":"echo"})",
         R"({"id":7,"error":{"code":"missingField","message":"the request has no \"text\" member"}})"},
        {"id nested 32 levels", R"({"id":)" + nested(32, "7") + R"(,"method":"echo","text":"x"})",
         R"({"id":)" + nested(32, "7") + R"(,"result":"x"})"},
        // Found by fuzzing: echoing a deeply nested id overflowed the stack.
        {"id nested 33 levels", R"({"id":)" + nested(33, "7") + R"(,"method":"echo","text":"x"})",
         R"({"id":null,"error":{"code":"invalidField","message":"the \"id\" member nests too deeply"}})"},
        {"id nested 63 levels", R"({"id":)" + nested(63, "") + R"(,"method":"echo","text":"x"})",
         R"({"id":null,"error":{"code":"invalidField","message":"the \"id\" member nests too deeply"}})"},
        // Refused before parsing, which costs memory by the level.
        {"id nested 64 levels", R"({"id":)" + nested(64, "") + R"(,"method":"echo","text":"x"})",
         R"({"id":null,"error":{"code":"invalidRequest","message":"the line nests deeper than 64 levels"}})"},
        {"nested 500000 levels", nested(500000, ""),
         R"({"id":null,"error":{"code":"invalidRequest","message":"the line nests deeper than 64 levels"}})"},
        {"brackets inside texts do not nest", R"({"id":1,"method":"echo","text":")" + std::string(100, '[') + R"("})",
         R"({"id":1,"result":")" + std::string(100, '[') + R"("})"},
        // The line is read by its length: a NUL byte does not end it.
        {"NUL after the object", std::string(R"({"id":1,"method":"echo","text":"x"})") + '\0' + "garbage",
         R"({"id":null,"error":{"code":"invalidJSON","message":"the line is not valid JSON"}})"},
        {"NUL inside a text", std::string(R"({"id":1,"method":"echo","text":"x)") + '\0' + R"("})",
         R"({"id":null,"error":{"code":"invalidJSON","message":"the line is not valid JSON"}})"},
        {"escaped NUL", R"({"id":1,"method":"echo","text":"a\u0000b"})", R"({"id":1,"result":"a\u0000b"})"},
        {"longer than 1 MiB", R"({"id":1,"method":"echo","text":")" + std::string(1 << 20, 'x') + R"("})",
         R"({"id":null,"error":{"code":"invalidRequest","message":"the line is longer than 1048576 bytes"}})"},
    };
    auto dispatcher = echoDispatcher();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dispatcher.answer(c.line), c.answer);
    }
}

// A looked-up plural entry carries its variants hidden at its end; an answer
// shows the text without them, wherever it sits in the result.
TEST(RequestProtocol, AnswersNeverHoldThePluralVariantsOfALookedUpText) {
    platform::FormatConfig config{"en", {{"name", {"d", {{"one", "cup"}, {"other", "cups"}}}}}};
    std::string cup = platform::attachFormatConfig("%#@name@", config);
    RequestDispatcher dispatcher;
    dispatcher.registerMethod("rows", [&](const Request&) {
        return nlohmann::ordered_json{{"info", "2" + cup}, {"rows", {{{"text", cup + " • 480ml"}}}}};
    });
    EXPECT_EQ(dispatcher.answer(R"({"id":1,"method":"rows"})"),
              R"({"id":1,"result":{"info":"2%#@name@","rows":[{"text":"%#@name@ • 480ml"}]}})");
}

TEST(RequestProtocol, ServeAnswersLineByLineUntilTheEnd) {
    std::string longText((1 << 20) - 64, 'x');
    std::istringstream in("{\"id\":1,\"method\":\"echo\",\"text\":\"a\"}\n"
                          "garbage\n"
                          "\n"
                          "{\"id\":2,\"method\":\"echo\",\"text\":\"" + longText + "\"}\n"
                          "{\"id\":3,\"method\":\"echo\",\"text\":\"" + std::string(8 << 20, 'x') + "\"}\n"
                          "{\"id\":4,\"method\":\"echo\",\"text\":\"last, without line break\"}");
    std::ostringstream out;
    echoDispatcher().serve(in, out);

    std::istringstream answers(out.str());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(answers, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["result"], "a");
    EXPECT_EQ(lines[1]["error"]["code"], "invalidJSON");
    EXPECT_EQ(lines[2]["error"]["code"], "emptyRequest");
    EXPECT_EQ(lines[3]["result"].get<std::string>().size(), longText.size());
    EXPECT_EQ(lines[4]["error"]["message"], "the line is longer than 1048576 bytes");
    EXPECT_EQ(lines[5]["result"], "last, without line break");
}

// An answer the output refuses (a full disk, a closed pipe) ends serving:
// the lines after it are left unread, and the caller is told.
TEST(RequestProtocol, ServeStopsAtAnAnswerItCannotWrite) {
    struct Refusing : std::streambuf {
        int_type overflow(int_type) override { return traits_type::eof(); }
        std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    } refusing;
    std::ostream out(&refusing);
    std::istringstream in("{\"id\":1,\"method\":\"echo\",\"text\":\"a\"}\nnext\n");
    EXPECT_FALSE(echoDispatcher().serve(in, out));
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "next");

    std::ostringstream written;
    std::istringstream again("{\"id\":1,\"method\":\"echo\",\"text\":\"a\"}\n");
    EXPECT_TRUE(echoDispatcher().serve(again, written));
}

// Under a memory limit, a line whose parse needs more than is left gets an
// error answer of its own, and the next line is served.
// Runs only in a fresh process: what it limits is what the heap can still
// give, which depends on what earlier cases left in it.
TEST(RequestProtocolFreshProcess, RunningOutOfMemoryAnswersThatLineOnly) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#else
    // About 8 MB once parsed, in one array that grows by doubling.
    std::string wide = "[0";
    while (wide.size() < (1 << 20) - 8) wide += ",0";
    wide += "]";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        auto dispatcher = echoDispatcher();
        std::istringstream in(wide + "\n{\"id\":2,\"method\":\"echo\",\"text\":\"after\"}\n");
        std::ostringstream out;
        // Large blocks come from the system, not from what the heap already
        // holds, so that the limit below bites however much the heap has free.
        mallopt(M_MMAP_THRESHOLD, 64 * 1024);
        // Room for what the process holds now and a little more, not for the wide array.
        std::ifstream statm("/proc/self/statm");
        size_t pages = 0;
        statm >> pages;
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = pages * sysconf(_SC_PAGESIZE) + (6 << 20);
        setrlimit(RLIMIT_AS, &limit);
        dispatcher.serve(in, out);
        std::string text = out.str();
        (void)!write(fds[1], text.data(), text.size());
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char chunk[4096];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with status " << status;
    EXPECT_EQ(text, R"({"id":null,"error":{"code":"internalError","message":"out of memory for this request"}})"
                    "\n"
                    R"({"id":2,"result":"after"})"
                    "\n");
#endif
}

}  // namespace

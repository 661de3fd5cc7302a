// request_bench: every widget's timeline request, sent to Pellora as the
// widget host sends it, on the generated ten-year and one-month diaries.
//
//   request_bench [--runs N] [--only TEXT] [--instructions] [--per-minute] [--diaries DIR] [--programs DIR]
//                 [--regenerate]
//
// Each run starts Pellora afresh (as the phone does for a request), writes the
// request line, closes its input and waits for it to end. Per widget and
// diary it prints the median wall and CPU time of the whole process and its
// peak resident memory (wait4's ru_maxrss) and its anonymous memory once it
// has answered (RssAnon of /proc/PID/status, read before its input ends and
// it exits); the ratios ten years / one month
// are taken on the times less those of a Pellora that answers only
// "describe", i.e. on what the request itself costs. The runs of the two
// diaries alternate, so a drift of the machine's speed touches both alike.
//
// With --instructions each request runs once under callgrind instead, and the
// figure is the number of instructions it executed: slower (about a quarter
// of an hour), but the same on a busy machine as on an idle one.
//
// With --per-minute it compares instead, on the ten-year diary with a running
// fast, each widget's timeline of one entry a minute with its snapshot (one
// entry) and prints the ratio beside its goal of 2×: the host asks for that
// timeline every half hour while a fast runs.
//
// The diaries are written once into DIR (default: bench-diaries beside the
// build's bin/), dated from the fixed clock below, and kept for later runs.
#include "bench/BenchDiary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <iostream>
#include <map>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What one run of Pellora cost. Further figures (read from the process while
// it runs, or from what it prints) go here and into `columns` below.
struct Measurement {
    double wallMs = 0;
    double cpuMs = 0;   // user + system
    double peakMB = 0;  // VmHWM once the answer is written
    double anonMB = 0;  // RssAnon once the answer is written
    double instructions = 0;  // millions, counted by callgrind (--instructions)
    size_t entries = 0;       // of a timeline's answer
};

struct Column {
    const char* title;
    const char* unit;
    std::function<double(const Measurement&)> value;
    bool lessDescribe;  // the ratio is taken on the value less the describe-only process's
};

// Under callgrind only the instruction count means anything.
std::vector<Column> columns(bool instructions) {
    if (instructions) return {{"instr", "M", [](const Measurement& m) { return m.instructions; }, true}};
    return {
        {"wall", "ms", [](const Measurement& m) { return m.wallMs; }, true},
        {"cpu", "ms", [](const Measurement& m) { return m.cpuMs; }, true},
        {"peak", "MB", [](const Measurement& m) { return m.peakMB; }, false},
        {"anon", "MB", [](const Measurement& m) { return m.anonMB; }, false},
    };
}

struct WidgetRequest {
    std::string label;
    nlohmann::json request;  // without "id"
    double goal;             // the largest ratio ten years / one month allowed
};

nlohmann::json configured(const char* identifier) {
    return {{"type", {{"identifier", identifier}, {"displayString", identifier}}}};
}

std::vector<WidgetRequest> widgetRequests() {
    auto timeline = [](const char* kind, const char* family, nlohmann::json configuration = nullptr) {
        nlohmann::json request = {{"method", "timeline"}, {"kind", kind}, {"family", family}};
        if (!configuration.is_null()) request["configuration"] = std::move(configuration);
        return request;
    };
    return {
        {"four circles, medium", timeline("FourCirclesWidget", "systemMedium"), 1.1},
        {"one circle, small", timeline("OneCircleWidget", "systemSmall"), 1.1},
        {"one circle fasting, small", timeline("OneCircleWidget", "systemSmall", configured("fasting")), 1.1},
        {"water, small", timeline("WaterWidget", "systemSmall"), 1.1},
        {"fasting, medium", timeline("FastingWidget", "systemMedium"), 1.1},
        {"food recent, large", timeline("Food Widget", "systemLarge", configured("Recent")), 3},
        {"food favourites, large", timeline("Food Widget", "systemLarge", configured("Favorites")), 3},
    };
}

// The widgets whose timelines hold an entry a minute while a fast runs.
std::vector<WidgetRequest> perMinuteRequests() {
    auto request = [](const char* kind, const char* family, nlohmann::json configuration = nullptr) {
        nlohmann::json r = {{"kind", kind}, {"family", family}};
        if (!configuration.is_null()) r["configuration"] = std::move(configuration);
        return r;
    };
    return {
        {"four circles, small", request("FourCirclesWidget", "systemSmall"), 2},
        {"four circles, medium", request("FourCirclesWidget", "systemMedium"), 2},
        {"four circles, large", request("FourCirclesWidget", "systemLarge"), 2},
        {"one circle fasting, small", request("OneCircleWidget", "systemSmall", configured("fasting")), 2},
        {"fasting, small", request("FastingWidget", "systemSmall"), 2},
        {"fasting, medium", request("FastingWidget", "systemMedium"), 2},
    };
}

[[noreturn]] void fail(const std::string& message) {
    std::cerr << "request_bench: " << message << "\n";
    std::exit(1);
}

// The process's peak resident memory ("VmHWM") and anonymous resident memory
// ("RssAnon"), in MB; 0 for a figure that cannot be read. The peak is read
// here rather than taken from wait4: a child started by posix_spawn runs in
// the benchmark's memory until it starts Pellora, and the kernel counts the
// benchmark's own peak into the child's ru_maxrss.
struct ResidentMemory {
    double peakMB = 0;
    double anonMB = 0;
};

ResidentMemory residentMemory(pid_t pid) {
    ResidentMemory memory;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string text; std::getline(status, text);) {
        if (text.starts_with("VmHWM:")) memory.peakMB = std::stod(text.substr(6)) / 1024.0;
        if (text.starts_with("RssAnon:")) memory.anonMB = std::stod(text.substr(8)) / 1024.0;
    }
    return memory;
}

// Where callgrind writes its summary when instructions are counted; empty otherwise.
fs::path gCallgrindLog;

// Starts `program` with `environment` (under callgrind when instructions are
// counted), gives it `input` and its end, reads everything it writes and
// reaps it. The first answer line must be a result.
Measurement runOnce(const fs::path& program, const std::vector<std::string>& environment, const std::string& input) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) fail(std::string("pipe: ") + strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> envp;
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    std::string path = program.string();
    std::vector<std::string> args = {path};
    if (!gCallgrindLog.empty())
        args = {"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null",
                "--log-file=" + gCallgrindLog.string(), path};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    auto started = Clock::now();
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (failed) fail("cannot start " + path + ": " + strerror(failed));

    // The request is small enough for the pipe; the answer is read as it comes.
    // The input stays open until the answer's line is in, so that the process
    // is still there, done with its request, when its memory is read.
    if (write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        fail("cannot write the request to " + path);
    std::string answer;
    char chunk[65536];
    ResidentMemory memory;
    bool inputOpen = true;
    for (;;) {
        if (inputOpen && answer.find('\n') != std::string::npos) {
            if (gCallgrindLog.empty()) memory = residentMemory(pid);
            close(in[1]);
            inputOpen = false;
        }
        ssize_t n = read(out[0], chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(chunk, static_cast<size_t>(n));
    }
    if (inputOpen) close(in[1]);
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) fail(std::string("wait4: ") + strerror(errno));
    std::chrono::duration<double, std::milli> wall = Clock::now() - started;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(path + " did not end cleanly on: " + input);
    Measurement m;
    auto line = nlohmann::json::parse(answer.substr(0, answer.find('\n')), nullptr, false);
    if (line.is_discarded() || !line.contains("result")) fail(path + " gave no result for: " + input + answer.substr(0, 200));
    if (const auto& result = line["result"]; result.contains("entries")) m.entries = result["entries"].size();

    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    m.wallMs = wall.count();
    m.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    m.peakMB = memory.peakMB;
    m.anonMB = memory.anonMB;
    if (!gCallgrindLog.empty()) {
        // "==123== Collected : 45678901"
        std::ifstream log(gCallgrindLog);
        for (std::string text; std::getline(log, text);)
            if (auto at = text.find("Collected : "); at != std::string::npos)
                m.instructions = std::stod(text.substr(at + 12)) / 1e6;
        if (m.instructions == 0) fail("callgrind counted nothing; see " + gCallgrindLog.string());
    }
    return m;
}

// The median of each figure on its own.
Measurement median(std::vector<Measurement> runs) {
    auto of = [&](double Measurement::*field) {
        std::vector<double> v;
        for (const auto& r : runs) v.push_back(r.*field);
        std::sort(v.begin(), v.end());
        size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    };
    Measurement m;
    m.wallMs = of(&Measurement::wallMs);
    m.cpuMs = of(&Measurement::cpuMs);
    m.peakMB = of(&Measurement::peakMB);
    m.anonMB = of(&Measurement::anonMB);
    m.instructions = of(&Measurement::instructions);
    m.entries = runs.front().entries;
    return m;
}

std::vector<std::string> environmentFor(const fs::path& containers) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string key = entry.substr(0, entry.find('='));
        if (key == "APP_GROUP_CONTAINERS" || key == "PLATFORM_CLOCK" || key == "TZ" || key == "LANGUAGE" ||
            key == "LC_ALL" || key == "LANG")
            continue;
        env.push_back(entry);
    }
    env.push_back("APP_GROUP_CONTAINERS=" + containers.string());
    env.push_back(std::string("PLATFORM_CLOCK=") + vimo::bench::kBenchClock);
    env.push_back(std::string("TZ=") + vimo::bench::kBenchTimeZone);
    env.push_back("LANGUAGE=en");
    env.push_back("LANG=C.UTF-8");
    return env;
}

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string padded(const std::string& text, size_t width, bool right = true) {
    // Counts code points, so that "×" takes one place.
    size_t shown = 0;
    for (unsigned char c : text) shown += (c & 0xC0) != 0x80;
    if (shown >= width) return text;
    return right ? std::string(width - shown, ' ') + text : text + std::string(width - shown, ' ');
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 5;
    std::string only;
    std::optional<fs::path> diaries;
    std::optional<fs::path> programs;
    bool regenerate = false;
    bool instructions = false;
    bool perMinute = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) fail(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--runs") runs = std::max(1, std::atoi(next().c_str()));
        else if (arg == "--only") only = next();
        else if (arg == "--diaries") diaries = fs::path(next());
        else if (arg == "--programs") programs = fs::path(next());
        else if (arg == "--regenerate") regenerate = true;
        else if (arg == "--instructions") instructions = true;
        else if (arg == "--per-minute") perMinute = true;
        else {
            std::cerr << "usage: request_bench [--runs N] [--only TEXT] [--instructions] [--per-minute] [--diaries DIR]"
                         " [--programs DIR] [--regenerate]\n";
            return arg == "--help" ? 0 : 1;
        }
    }
    std::error_code ec;
    fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (!programs) programs = bin.parent_path();
    if (!diaries) diaries = bin.parent_path() / "bench-diaries";
    fs::path pellora = *programs / "Pellora.appex" / "Pellora";
    if (access(pellora.c_str(), X_OK) != 0) fail("no Pellora at " + pellora.string() + "; build it or give --programs");

    try {
        vimo::bench::ensureBenchDiaries(*diaries, *programs / "Pellora.appex", regenerate);
    } catch (const std::exception& error) {
        fail(std::string("cannot write the diaries: ") + error.what());
    }

    auto request = [](nlohmann::json members) {
        members["id"] = 1;
        return members.dump() + "\n";
    };
    const std::string describe = request({{"method", "describe"}});
    if (instructions) {
        if (access("/usr/bin/valgrind", X_OK) != 0) fail("--instructions needs valgrind (/usr/bin/valgrind)");
        gCallgrindLog = fs::temp_directory_path() / ("request_bench-" + std::to_string(getpid()) + ".callgrind.log");
        runs = 1;
    }

    std::cout << "Pellora " << pellora.string() << "; clock " << vimo::bench::kBenchClock << " "
              << vimo::bench::kBenchTimeZone << "; " << runs
              << " runs of each, alternating; medians\n";
    const auto cols = columns(instructions);
    bool allMet = true;
    // The titles of both sides' columns and of their ratios.
    auto printColumnTitles = [&] {
        for (int side = 0; side < 2; ++side) {
            for (const auto& c : cols) std::cout << padded(std::string(c.title) + " " + c.unit, 8);
            std::cout << " |";
        }
        for (const auto& c : cols)
            if (c.lessDescribe) std::cout << padded(c.title, 8);
        std::cout << "    goal\n";
    };
    // Both sides' figures, then each ratio beside the goal; `ratioOf` gives
    // none where a ratio cannot be taken, which counts as over.
    auto printFigures = [&](const Measurement& a, const Measurement& b, double goal, auto ratioOf) {
        for (const auto* side : {&a, &b}) {
            for (const auto& c : cols) std::cout << padded(fixed(c.value(*side), 1), 8);
            std::cout << " |";
        }
        std::string over;
        for (const auto& c : cols) {
            if (!c.lessDescribe) continue;
            std::optional<double> ratio = ratioOf(c);
            if (!ratio || !(*ratio <= goal)) over += std::string(over.empty() ? "  over: " : ", ") + c.title;
            std::cout << padded(ratio ? fixed(*ratio, 2) + "×" : "–", 8);
        }
        std::cout << padded("≤" + fixed(goal, 1) + "×", 8) << over << "\n" << std::flush;
        allMet = allMet && over.empty();
    };
    auto verdict = [&] {
        std::cout << "\n" << (allMet ? "every ratio is within its goal" : "some ratio is over its goal") << "\n";
        if (!gCallgrindLog.empty()) fs::remove(gCallgrindLog, ec);
        return 0;
    };

    if (perMinute) {
        auto env = environmentFor(*diaries / "ten-years");
        std::cout << "\nten years, with a running fast: timeline / snapshot\n"
                  << padded("widget", 27, false) << " | entries |";
        printColumnTitles();
        for (const auto& widget : perMinuteRequests()) {
            if (!only.empty() && widget.label.find(only) == std::string::npos) continue;
            auto with = [&](const char* method) {
                nlohmann::json r = widget.request;
                r["method"] = method;
                return request(r);
            };
            std::vector<Measurement> timelines, snapshots;
            for (int r = 0; r < runs; ++r) {
                timelines.push_back(runOnce(pellora, env, with("timeline")));
                snapshots.push_back(runOnce(pellora, env, with("snapshot")));
            }
            Measurement t = median(timelines), one = median(snapshots);
            std::cout << padded(widget.label, 27, false) << " |" << padded(std::to_string(t.entries), 8) << " |";
            printFigures(t, one, widget.goal, [&](const Column& c) -> std::optional<double> {
                return c.value(one) > 0 ? std::optional(c.value(t) / c.value(one)) : std::nullopt;
            });
        }
        return verdict();
    }

    struct Variant {
        const char* title;
        std::string month, years;
        bool foodOnly;  // the diaries differ from the first ones in what only the food widget reads
    };
    const Variant variants[] = {
        {"with a running fast", "one-month", "ten-years", false},
        {"without a running fast", "one-month-no-fast", "ten-years-no-fast", false},
        {"few favourites, a few recipes eaten many times", "one-month-few-favourites", "ten-years-few-favourites", true}};
    for (const auto& variant : variants) {
        auto monthEnv = environmentFor(*diaries / variant.month);
        auto yearsEnv = environmentFor(*diaries / variant.years);
        // The yardstick: a process that starts and answers "describe" only.
        std::vector<Measurement> describeRuns;
        for (int r = 0; r < runs; ++r) describeRuns.push_back(runOnce(pellora, monthEnv, describe));
        Measurement base = median(describeRuns);

        const size_t side = 8 * cols.size();
        std::string header = padded("", 27, false) + " |" + padded(" one month", side, false) + " |" +
                             padded(" ten years", side, false) + " | ten years / one month, less describe";
        std::cout << "\n" << variant.title << "\n" << header << "\n" << padded("widget", 27, false) << " |";
        printColumnTitles();
        std::cout << padded("describe only", 27, false) << " |";
        for (const auto& c : cols) std::cout << padded(fixed(c.value(base), 1), 8);
        std::cout << " |\n";

        for (const auto& widget : widgetRequests()) {
            if (!only.empty() && widget.label.find(only) == std::string::npos) continue;
            if (variant.foodOnly && !widget.label.starts_with("food")) continue;
            std::string line = request(widget.request);
            std::vector<Measurement> month, years;
            for (int r = 0; r < runs; ++r) {
                month.push_back(runOnce(pellora, monthEnv, line));
                years.push_back(runOnce(pellora, yearsEnv, line));
            }
            Measurement m = median(month), y = median(years);
            std::cout << padded(widget.label, 27, false) << " |";
            printFigures(m, y, widget.goal, [&](const Column& c) -> std::optional<double> {
                // A request that costs nothing measurable on the short diary has no ratio.
                double net = c.value(m) - c.value(base);
                return net > 0 ? std::optional((c.value(y) - c.value(base)) / net) : std::nullopt;
            });
        }
    }
    return verdict();
}

/*
 * Runs one widget program as a child process and talks to it in JSON, one line per message. The
 * constructor starts the executable with its standard input and output joined to two pipes.
 * request writes an object carrying a new id and the method name, then reads the next line and
 * expects the answer with that id. readLine keeps unread bytes in buffer_ from call to call, so a
 * chunk holding several lines hands out the rest on later calls. stop, which the destructor also
 * calls, closes both pipes and reaps the child; each failure along the way becomes a HostError
 * naming the program.
 */
#include "tools/widget-host/ExtensionProcess.h"

#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReading.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The child gets this process's environment unchanged, which is how TZ, LANGUAGE and similar
// settings reach it.
extern char** environ;

namespace vimo::host {
namespace {

using Clock = std::chrono::steady_clock;

std::string describeExit(int status) {
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    // strsignal gives the signal's name as text, as in "was killed by signal Killed".
    if (WIFSIGNALED(status)) return std::string("was killed by signal ") + strsignal(WTERMSIG(status));
    return "stopped";
}

// Cuts after 80 bytes so an error message quotes only the start of a long answer.
std::string excerpt(const std::string& line) {
    constexpr size_t kMax = 80;
    return line.size() <= kMax ? line : line.substr(0, kMax) + "…";
}

// "30", "0.5", "86400": as the user gave it to --timeout.
std::string seconds(std::chrono::milliseconds duration) {
    std::ostringstream text;
    text << duration.count() / 1000.0;
    return text.str();
}

}  // namespace

ExtensionProcess::ExtensionProcess(std::string name, const std::filesystem::path& executable,
                                   std::chrono::milliseconds timeout)
    : name_(std::move(name)), timeout_(timeout) {
    // Checked before any pipe is made, so a program that is missing or not executable gets a hint
    // about --programs rather than a spawn error.
    if (access(executable.c_str(), X_OK) != 0)
        throw HostError("cannot find the " + name_ + " program at " + executable.string() +
                        ": build it, or give the folder holding " + name_ + ".appex/ with --programs");
    // A child that dies must show as a write error here, not end the host.
    std::signal(SIGPIPE, SIG_IGN);

    // in carries requests to the child and out carries answers back. O_CLOEXEC keeps the original
    // pipe ends out of the child, while the copies made by dup2 onto its standard input and output
    // do not keep that flag and stay open.
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) throw HostError(std::string("cannot make a pipe: ") + strerror(errno));
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        throw HostError(std::string("cannot make a pipe: ") + strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::string path = executable.string();
    char* argv[] = {path.data(), nullptr};
    int failed = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The host closes the child's ends, so that when the child ends, reads here see end of file
    // and writes fail.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    // pid_ is cleared so stop only closes the pipes and does not wait for a child that never
    // started.
    if (failed) {
        pid_ = -1;
        stop();
        throw HostError("cannot start " + path + ": " + strerror(failed));
    }
}

ExtensionProcess::~ExtensionProcess() { stop(); }

// Calling it twice is harmless, since both descriptors and pid_ are left at -1. Closing toChild_
// ends the child's input; it is then polled every 10 ms for up to 2 seconds before SIGKILL and a
// blocking wait.
void ExtensionProcess::stop() {
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
    toChild_ = fromChild_ = -1;
    if (pid_ <= 0) return;
    // The end of input asks the program to finish; one that does not is ended.
    auto deadline = Clock::now() + std::chrono::seconds(2);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
}

std::string ExtensionProcess::readLine() {
    // The timeout covers one whole line and starts again on each call, however many chunks the
    // line takes to arrive.
    auto deadline = Clock::now() + timeout_;
    for (;;) {
        if (auto end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            throw HostError(name_ + " gave no answer within " + seconds(timeout_) + " s");
        pollfd fd{fromChild_, POLLIN, 0};
        int ready = poll(&fd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // A poll that times out returns 0 and loops back, and the deadline check above then
        // throws.
        if (ready <= 0) continue;
        char chunk[65536];
        ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // End of file or a read error means the child closed its output. Waiting on it here lets
        // the message say how it ended, as in "exited with status 1".
        if (n <= 0) {
            int status = 0;
            std::string how = "ended";
            if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
                how = describeExit(status);
                pid_ = -1;
            }
            throw HostError(name_ + " " + how + " without answering");
        }
        buffer_.append(chunk, static_cast<size_t>(n));
        // The limit is checked only while no newline is buffered, so a full line plus part of the
        // next may together pass it.
        if (buffer_.size() > platform::limits::kAnswerLineBytes && buffer_.find('\n') == std::string::npos)
            throw HostError(name_ + " answered a line longer than " +
                            std::to_string(platform::limits::kAnswerLineBytes) + " bytes");
    }
}

nlohmann::json ExtensionProcess::request(const std::string& method, nlohmann::json members) {
    if (fromChild_ < 0) throw HostError(name_ + " is no longer running");
    // Each request takes the next id, and the id and method overwrite any members of the same
    // names.
    int id = nextId_++;
    members["id"] = id;
    members["method"] = method;
    std::string line = members.dump() + "\n";
    for (size_t sent = 0; sent < line.size();) {
        ssize_t n = write(toChild_, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // If the child has ended, readLine throws and reports how it ended. The second message
            // is reached only if a line does come back.
            readLine();  // reports how the program ended
            throw HostError(name_ + " stopped reading requests");
        }
        sent += static_cast<size_t>(n);
    }
    std::string text = readLine();
    // An answer that fails to parse, or is too long or too deep, becomes null and is reported
    // below as not an object.
    auto parsed = platform::readJson(text, {platform::limits::kAnswerLineBytes, platform::limits::kAnswerDepth});
    nlohmann::json answer = parsed ? std::move(*parsed) : nlohmann::json();
    if (!answer.is_object())
        throw HostError(name_ + " answered something that is not a JSON object: " + excerpt(text));
    // A missing id compares as null and fails like a wrong one; answers are expected in the order
    // the requests were sent.
    if (answer.value("id", nlohmann::json()) != id)
        throw HostError(name_ + " answered another request than the one asked: " + excerpt(text));
    if (auto error = answer.find("error"); error != answer.end()) {
        // An error object gives its message and optional code, as in "Pellora: no such widget
        // (notFound)"; an error of any other type is quoted whole as JSON.
        std::string message = error->is_object() ? error->value("message", std::string("unknown error")) : error->dump();
        std::string code = error->is_object() ? error->value("code", std::string()) : std::string();
        throw HostError(name_ + ": " + message + (code.empty() ? "" : " (" + code + ")"));
    }
    auto result = answer.find("result");
    if (result == answer.end()) throw HostError(name_ + " answered without a result: " + excerpt(text));
    return *result;
}

}  // namespace vimo::host

/*
 * Runs a program as a child process and talks to it over pipes. The constructor forks and execs
 * the program with its standard input and output redirected. writeLine and readLine exchange
 * newline-ended text, and finish or waitForEnd reap the child. readLine keeps unread bytes in
 * buffered_ between calls, so one read holding several lines yields them one per call.
 * definedFunctions separately lists an executable's symbols through nm.
 */
#include "ProgramSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace vimo::test {

ProgramSession::ProgramSession(const std::filesystem::path& executable,
                               const std::map<std::string, std::string>& environment,
                               const std::vector<std::string>& arguments, const ProgramStreams& streams) {
    // argv points into path and words, so both must stay alive until execv. words is a copy
    // because arguments is const and data() on it would not give char*.
    std::string path = executable.string();
    std::vector<char*> argv{path.data()};
    std::vector<std::string> words(arguments);
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int in[2], out[2];
    // Close-on-exec, so that a program started later does not keep this one's input open.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    signal(SIGPIPE, SIG_IGN);  // a program that ended early must fail the test, not kill it
    // With an output file, the child writes there instead of into out[1]. The parent still closes
    // out[1], so readLine then meets end of file, since no process keeps that end open.
    int output = streams.output ? open(streams.output->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : out[1];
    int errors = -1;
    if (streams.keepErrors) {
        std::string name = (std::filesystem::temp_directory_path() / "program-errors-XXXXXX").string();
        // mkostemp replaces the XXXXXX in name in place, so errorsFile_ records the real file to
        // read and remove.
        errors = mkostemp(name.data(), O_CLOEXEC);
        errorsFile_ = name;
    }
    if (output < 0 || (streams.keepErrors && errors < 0)) throw std::runtime_error("cannot open the program's outputs");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    // In the child the pipe ends are moved onto standard input and output and the originals
    // closed. The environment entries are then set over the inherited ones. _exit(127) is reached
    // only when execv fails.
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        if (errors >= 0) dup2(errors, STDERR_FILENO);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    // The parent closes the child's ends, so the child sees end of input once input_ is closed,
    // and readLine sees end of output once the child exits.
    close(in[0]);
    close(out[1]);
    if (output != out[1]) close(output);
    if (errors >= 0) close(errors);
    input_ = in[1];
    output_ = out[0];
}

ProgramSession::~ProgramSession() {
    if (pid_ > 0) finish();
    if (input_ >= 0) close(input_);
    if (output_ >= 0) close(output_);
    if (!errorsFile_.empty()) std::filesystem::remove(errorsFile_);
}

bool ProgramSession::writeLine(const std::string& line) {
    std::string text = line + "\n";
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = write(input_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += size_t(n);
    }
    return true;
}

// A complete buffered line is returned first. Otherwise it polls for whatever time is left before
// the deadline and appends what arrives, so a line split over several reads is joined. A time-out
// or end of output returns none and keeps any partial line in buffered_.
std::optional<std::string> ProgramSession::readLine(std::chrono::seconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd fd{output_, POLLIN, 0};
        int ready = poll(&fd, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[65536];
        ssize_t n = read(output_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        buffered_.append(chunk, size_t(n));
    }
}

// Closing the input first lets a program that reads until end of input end by itself before
// waitpid blocks. The result is -1 when the program was killed by a signal or was already reaped.
int ProgramSession::finish() {
    if (input_ >= 0) {
        close(input_);
        input_ = -1;
    }
    if (pid_ <= 0) return -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ProgramSession::errors() const {
    std::ifstream in(errorsFile_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ProgramSession::closeOutput() {
    if (output_ >= 0) close(output_);
    output_ = -1;
}

// Unlike finish, this returns the raw wait status rather than the exit code. It polls with WNOHANG
// every 10 ms instead of blocking, and it leaves the input open.
std::optional<int> ProgramSession::waitForEnd(std::chrono::seconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return status;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        usleep(10000);
    }
    return std::nullopt;
}

// Reads all of nm's output into one string through a shell pipe; the string is empty when the pipe
// cannot be opened.
std::string definedFunctions(const std::filesystem::path& executable) {
    std::string command = "nm --defined-only --demangle '" + executable.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string names;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) names.append(buffer, n);
    pclose(pipe);
    return names;
}

}  // namespace vimo::test

#pragma once

#include <functional>
#include <memory>
#include <vector>
#include <string>
#include <string_view>

namespace platform {

// The system log: one line per message on standard error, prefixed with the
// program name. Tests capture the lines through a hook.
class SystemLog {
public:
    using Hook = std::function<void(const std::string& line)>;

    static void write(std::string_view message);
    static void setProgramName(std::string name);
    // The prefix of every line: the name set, else the process's own.
    static std::string programName();
    // While a hook is set, lines go to it instead of standard error.
    static void setHook(Hook hook);
};

// Collects the log lines written during its lifetime.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    std::vector<std::string> lines() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform

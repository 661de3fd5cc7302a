#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/types.h>

namespace vimo::host {

// Anything the widget host cannot go on from: a missing program, one that
// died, hung or answered garbage, or an error answer. The message is meant
// for the user as it is.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One extension program started as a child process, spoken to one JSON line
// per request. The child inherits the environment, so the simulated device
// settings (clock, time zone, languages, containers) reach it unchanged, and
// its standard error, so its log lines show beside ours.
class ExtensionProcess {
public:
    // Throws HostError when the program is missing or cannot be started.
    ExtensionProcess(std::string name, const std::filesystem::path& executable, std::chrono::milliseconds timeout);
    ~ExtensionProcess();
    ExtensionProcess(const ExtensionProcess&) = delete;
    ExtensionProcess& operator=(const ExtensionProcess&) = delete;

    // Sends {"id":N,"method":…,…members} and gives the answer's "result".
    // An error answer, an answer that is no JSON object, a program that exits
    // or stays silent past the time-out all throw HostError.
    nlohmann::json request(const std::string& method, nlohmann::json members = nlohmann::json::object());

private:
    std::string readLine();
    void stop();

    std::string name_;
    std::chrono::milliseconds timeout_;
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
    int nextId_ = 1;
};

}  // namespace vimo::host

/*
 * Keeps the log's hook and program name in globals that share one mutex. write either hands the
 * message to the hook or prints "name: message" on standard error. ScopedLogCapture sets a hook
 * for its lifetime that appends lines to a shared, separately locked vector.
 */
#include "SystemLog.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace platform {
namespace {

std::mutex gMutex;
SystemLog::Hook gHook;
std::string gProgramName;

// The caller must hold gMutex. The name comes from /proc/self/comm on first use, falls back to
// "vimo" when that is empty or unreadable, and stays cached afterwards.
std::string nameLocked() {
    if (gProgramName.empty()) {
        std::ifstream comm("/proc/self/comm");
        std::getline(comm, gProgramName);
        if (gProgramName.empty()) gProgramName = "vimo";
    }
    return gProgramName;
}

}  // namespace

void SystemLog::write(std::string_view message) {
    std::lock_guard lock(gMutex);
    // The hook runs while gMutex is held, so it must not call back into SystemLog.
    if (gHook) {
        gHook(std::string(message));
        return;
    }
    std::string line = nameLocked() + ": " + std::string(message) + "\n";
    // One fwrite per line, flushed at once, so each line comes out whole and immediately.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

std::string SystemLog::programName() {
    std::lock_guard lock(gMutex);
    return nameLocked();
}

void SystemLog::setProgramName(std::string name) {
    std::lock_guard lock(gMutex);
    gProgramName = std::move(name);
}

void SystemLog::setHook(Hook hook) {
    std::lock_guard lock(gMutex);
    gHook = std::move(hook);
}

struct ScopedLogCapture::State {
    std::mutex mutex;
    std::vector<std::string> lines;
};

ScopedLogCapture::ScopedLogCapture() : state_(std::make_shared<State>()) {
    // The hook holds its own copy of the shared_ptr, so State lives as long as any copy of the
    // hook does.
    auto state = state_;
    SystemLog::setHook([state](const std::string& line) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back(line);
    });
}

// This leaves no hook at all rather than restoring an earlier one, so lines go back to standard
// error.
ScopedLogCapture::~ScopedLogCapture() { SystemLog::setHook(nullptr); }

std::vector<std::string> ScopedLogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

}  // namespace platform

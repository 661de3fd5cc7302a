#include "ProcessState.h"

#include <vector>

namespace platform {
namespace {

struct Resets {
    std::mutex mutex;
    std::vector<std::function<void()>> functions;
};

Resets& resets() {
    static auto* instance = new Resets;  // never freed: caches may register until exit
    return *instance;
}

}  // namespace

bool ProcessState::onReset(std::function<void()> reset) {
    std::lock_guard lock(resets().mutex);
    resets().functions.push_back(std::move(reset));
    return true;
}

void ProcessState::reset() {
    // A reset may make a cache that registers in turn: run a copy.
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard lock(resets().mutex);
        functions = resets().functions;
    }
    for (auto it = functions.rbegin(); it != functions.rend(); ++it) (*it)();
}

}  // namespace platform

#include "RequestScope.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace platform {
namespace {

std::atomic<uint64_t> lastRequest{0};
std::atomic<uint64_t> currentRequest{0};

// Per request under way, what its end lets go.
std::mutex endActionsMutex;
std::map<uint64_t, std::vector<std::function<void()>>> endActions;

}  // namespace

RequestScope::RequestScope() : outer_(currentRequest.load()), number_(++lastRequest) {
    std::lock_guard lock(endActionsMutex);
    currentRequest = number_;
}

RequestScope::~RequestScope() {
    std::vector<std::function<void()>> actions;
    {
        // The request stops being current before its actions run, so that
        // nothing opened after them belongs to it.
        std::lock_guard lock(endActionsMutex);
        currentRequest = outer_;
        if (auto it = endActions.find(number_); it != endActions.end()) {
            actions = std::move(it->second);
            endActions.erase(it);
        }
    }
    // Outside the lock: an action may wait for a thread that is asking for
    // an action of its own.
    for (auto& action : actions) {
        try {
            action();
        } catch (...) {
        }
    }
}

uint64_t RequestScope::current() { return currentRequest.load(); }

bool RequestScope::atEnd(uint64_t request, std::function<void()> action) {
    std::lock_guard lock(endActionsMutex);
    if (request == 0 || currentRequest.load() != request) return false;
    endActions[request].push_back(std::move(action));
    return true;
}

}  // namespace platform

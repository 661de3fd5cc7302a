#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// One request of a serving program, from its line to its answer. A file that
// other processes change between requests (the user defaults the host app
// writes) is looked at once per request: within one, every read of it sees
// the same contents, and nothing is stat'ed again. Outside any request each
// read looks at the file afresh.
class RequestScope {
public:
    RequestScope();
    ~RequestScope();
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

    // The request under way on any thread, numbered from 1; 0 when none is.
    static uint64_t current();

    // Runs `action` when the request numbered `request` ends, however it
    // ends, on the thread that ends it: what a request holds open is let go
    // with it. False, and nothing kept, when that request is not the one
    // under way (it has ended, or is ending). An action must not throw.
    static bool atEnd(uint64_t request, std::function<void()> action);

private:
    uint64_t outer_;
    uint64_t number_;
};

}  // namespace platform

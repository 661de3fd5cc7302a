#pragma once

#include <cstdint>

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

private:
    uint64_t outer_;
};

}  // namespace platform

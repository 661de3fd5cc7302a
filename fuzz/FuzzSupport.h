#pragma once

#include "platform/foundation/SystemLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vimo::fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Readers log every rejected input; a line per run would drown the fuzzer's
// own output and slow it down. The hook still receives each line, so the
// formatting of log messages stays exercised.
inline void silenceSystemLog() {
    platform::SystemLog::setHook([](const std::string&) {});
}

// A broken promise of the code under test: a crash the fuzzer records and
// minimises like any other.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace vimo::fuzz

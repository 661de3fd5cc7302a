#pragma once

#include "FuzzFiles.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SystemLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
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

// Ends an input of a target whose code starts threads of its own (a store
// addition, an account status answer): libFuzzer checks for leaks right after
// an input, and takes memory that a thread still at work holds (in its
// registers, say) for a leak; work left running would also be charged to the
// next input.
inline void endInput() { platform::waitForDetachedThreads(); }

// A broken promise of the code under test: a crash the fuzzer records and
// minimises like any other.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// A folder of this process's own, removed at exit. On a memory file system
// when there is one: writers flush their files, which costs a disk write per
// run elsewhere.
inline std::filesystem::path scratchFolder(const char* name) {
    static std::filesystem::path folder;
    std::string pattern =
        (std::filesystem::is_directory("/dev/shm") ? std::string("/dev/shm/") : std::string("/tmp/")) + name + ".XXXXXX";
    if (!mkdtemp(pattern.data())) fail("no temporary folder");
    folder = pattern;
    std::atexit([] { removeTree(folder); });
    return folder;
}

// A program's bundle as the build assembles it: the named folders of the
// source tree's resources copied into one.
inline void assembleBundle(const std::filesystem::path& bundle, std::initializer_list<const char*> parts) {
    const std::filesystem::path resources = std::filesystem::path(VIMO_SOURCE_DIR) / "resources";
    for (const char* part : parts) copyTree(resources / part, bundle);
}

// A property list the harness gives the code under test, as the host app writes one.
inline void writePropertyList(const std::filesystem::path& file, const platform::Value& value) {
    auto bytes = platform::PropertyList::serialize(value);
    if (!bytes) fail("a property list cannot be written");
    writeFile(file, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace vimo::fuzz

/*
 * Prints a one-line fatal error to standard error and aborts. The line gives the module, file and
 * line, and the detail if there is one. The module is the main bundle's executable name, else the
 * running file's name.
 */
#include "FatalError.h"

#include "platform/foundation/Bundle.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vimo {
namespace {

// The program's module name: the bundle's executable, else the running file.
std::string moduleName() {
    if (auto bundle = platform::Bundle::mainBundle()) {
        auto executable = bundle->objectForInfoDictionaryKey("CFBundleExecutable");
        if (executable && executable->string() && !executable->string()->empty()) return *executable->string();
    }
    std::error_code ec;
    // If /proc/self/exe cannot be read, the fixed name "vimo" is used instead.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("vimo") : exe.filename().string();
}

}  // namespace

void fatalError(const std::string& file, int line, const std::string& detail) {
    std::string message = moduleName() + "/" + file + ":" + std::to_string(line) + ": Fatal error";
    if (!detail.empty()) message += ": " + detail;
    message += "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fflush(stderr);
    std::abort();
}

}  // namespace vimo

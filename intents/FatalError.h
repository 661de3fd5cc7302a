#pragma once

#include <string>

namespace vimo {

// Stops the process after writing "<Program>/<file>:<line>: Fatal error" to
// standard error (followed by ": <detail>" when there is one), where
// <Program> is the main bundle's executable (Pellora or Sundrel), else the
// running file's name.
[[noreturn]] void fatalError(const std::string& file, int line, const std::string& detail = "");

}  // namespace vimo

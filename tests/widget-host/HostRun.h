#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vimo::test {

struct HostRun {
    int status = -1;  // the exit status; -1 when the program did not end normally
    std::string out;
    std::string err;
};

// Runs a program with the arguments and the environment added to the test's
// own, and collects both of its outputs.
HostRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& environment);

}  // namespace vimo::test

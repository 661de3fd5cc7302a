#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vimo::test {

// A running program that the test talks to line by line through its standard
// input and output, as the widget host does.
class ProgramSession {
public:
    // `environment` is added to (and overrides) the test's own environment;
    // `arguments` follow the program's name on its command line.
    explicit ProgramSession(const std::filesystem::path& executable, const std::map<std::string, std::string>& environment = {},
                            const std::vector<std::string>& arguments = {});
    ~ProgramSession();  // closes the input and reaps the program
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // Writes the text and a line break; false when the program no longer
    // reads its input.
    bool writeLine(const std::string& line);
    // The next line of output without its line break; none when the program
    // closed its output or said nothing within the time-out.
    std::optional<std::string> readLine(std::chrono::seconds timeout = std::chrono::seconds(20));
    // Closes the program's input and waits for it; its exit status, or -1 when
    // it did not end normally.
    int finish();

private:
    int pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
};

// The demangled names of the functions an executable defines, one a line
// ("vimo::Settings::save() const"), as nm lists them.
std::string definedFunctions(const std::filesystem::path& executable);

}  // namespace vimo::test

#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vimo::test {

// Where a program's outputs go other than by default: its standard output
// into a file (such as /dev/full) instead of to the session, its standard
// error kept for `errors()` instead of shown with the test's.
struct ProgramStreams {
    std::optional<std::filesystem::path> output;
    bool keepErrors = false;
};

// A running program that the test talks to line by line through its standard
// input and output, as the widget host does.
class ProgramSession {
public:
    // `environment` is added to (and overrides) the test's own environment;
    // `arguments` follow the program's name on its command line.
    explicit ProgramSession(const std::filesystem::path& executable, const std::map<std::string, std::string>& environment = {},
                            const std::vector<std::string>& arguments = {}, const ProgramStreams& streams = {});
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
    // What the program wrote to its standard error so far, when kept.
    std::string errors() const;
    // Stops reading the program's output, as a client that went away.
    void closeOutput();
    // Waits for the program to end by itself, its input left open; its wait
    // status, or none when it still runs after the time-out.
    std::optional<int> waitForEnd(std::chrono::seconds timeout);

private:
    int pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
    std::filesystem::path errorsFile_;
};

// The demangled names of the functions an executable defines, one a line
// ("vimo::Settings::save() const"), as nm lists them.
std::string definedFunctions(const std::filesystem::path& executable);

}  // namespace vimo::test

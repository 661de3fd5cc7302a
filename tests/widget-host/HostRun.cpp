/*
 * Runs one program through the shell with extra environment variables and single-quoted arguments.
 * Standard input comes from /dev/null, and standard output and error go to files in a temporary
 * folder. Both files are then read back into a HostRun along with the exit status.
 */
#include "tests/widget-host/HostRun.h"

#include "tests/support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace vimo::test {
namespace {

std::string quoted(const std::string& text) {
    std::string q = "'";
    // Each single quote becomes '\'' (close, escaped quote, reopen), so the text stays literal;
    // for example it's becomes 'it'\''s'.
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

HostRun runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& environment) {
    TempDir outputs;
    std::string command = "env";
    for (const auto& [name, value] : environment) command += " " + name + "=" + quoted(value);
    command += " " + quoted(program.string());
    for (const auto& arg : args) command += " " + quoted(arg);
    command += " </dev/null >" + quoted((outputs / "out").string()) + " 2>" + quoted((outputs / "err").string());
    int raw = std::system(command.c_str());
    HostRun run;
    // Gives -1 when the shell could not be started or the program ended by a signal rather than by
    // exiting.
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = contents(outputs / "out");
    run.err = contents(outputs / "err");
    return run;
}

}  // namespace vimo::test

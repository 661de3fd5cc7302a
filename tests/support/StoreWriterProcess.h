#pragma once

// The helper writer (tests/support/StoreWriter.cpp) as a second process beside
// the widgets; a test target that uses it defines STORE_WRITER_EXECUTABLE and
// builds ProgramSession.cpp.
#include "tests/sundrel/ProgramSession.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace vimo::test {

class StoreWriterProcess {
public:
    // `mode` is "hold" or "churn"; ready once the writer says so.
    StoreWriterProcess(const std::filesystem::path& file, const std::string& mode, const std::string& sql)
        : session_(STORE_WRITER_EXECUTABLE, {}, {mode, file.string(), sql}) {
        auto line = session_.readLine();
        ready_ = line && (*line == "held" || *line == "started");
    }
    bool ready() const { return ready_; }
    // Closes its input, which ends it (a held transaction is rolled back); its
    // last line of output, if any: the number of commits of a churn.
    std::optional<std::string> stop() {
        bool ended = session_.finish() == 0;
        auto line = session_.readLine(std::chrono::seconds(1));
        return ended ? line.value_or("") : std::optional<std::string>();
    }

private:
    ProgramSession session_;
    bool ready_ = false;
};

}  // namespace vimo::test

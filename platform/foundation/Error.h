#pragma once

#include <string>
#include <utility>

namespace platform {

// A failure the caller may report or ignore, as the phone's error objects:
// a code within a domain and a sentence for people.
struct Error {
    Error() = default;
    Error(int code, std::string domain, std::string message)
        : code(code), domain(std::move(domain)), message(std::move(message)) {}

    int code = 0;
    std::string domain;
    std::string message;
    // For a failed file operation, as the phone's user info holds them: the
    // path it concerns, the system's errno (0 when none), and what is wrong
    // with a file that was read but is not in the expected form.
    std::string filePath;
    int posixCode = 0;
    std::string failureReason;

    // Error codes of the file operations, the phone's values.
    static constexpr const char* kCocoaDomain = "NSCocoaErrorDomain";
    static constexpr int kFileNoSuchFile = 4;
    static constexpr int kFileReadUnknown = 256;
    static constexpr int kFileReadNoSuchFile = 260;
    static constexpr int kFileWriteUnknown = 512;
    static constexpr int kFileWriteNoPermission = 513;
    static constexpr int kFileWriteFileExists = 516;

    // Error Domain=NSCocoaErrorDomain Code=516 "“a.sqlite” couldn’t be copied …"
    std::string description() const {
        return "Error Domain=" + domain + " Code=" + std::to_string(code) + " \"" + message + "\"";
    }

    // For people at a terminal: the path once and what is wrong with it
    // ("PATH is not a folder", "PATH: No space left on device"); the message
    // when no path is known.
    std::string explanation() const;
};

}  // namespace platform

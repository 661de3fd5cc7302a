#pragma once

#include <string>

namespace platform {

// A failure the caller may report or ignore, as the phone's error objects:
// a code within a domain and a sentence for people.
struct Error {
    int code = 0;
    std::string domain;
    std::string message;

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
};

}  // namespace platform

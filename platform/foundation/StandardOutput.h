#pragma once

#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Writes to a file descriptor and remembers why a write failed. A short write
// is continued; a write that fails (a full disk, a closed pipe) makes the
// stream on it bad, keeps the errno and drops everything after it, so that
// the caller can end with a message naming the failure instead of success.
// Output to a terminal is written at once, elsewhere in blocks and at sync.
class DescriptorOutput : public std::streambuf {
public:
    explicit DescriptorOutput(int fd);
    ~DescriptorOutput() override;  // writes what it still holds
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;

    // The errno of the first failed write; 0 while every byte was written.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

private:
    bool drain();
    bool writeAll(const char* data, size_t size);

    int fd_;
    int error_ = 0;
    std::vector<char> buffer_;
};

// "standard output: No space left on device".
std::string describeWriteFailure(std::string_view what, int error);

// The standard output of a command-line tool. While it lives, std::cout
// writes through a DescriptorOutput, and a closed pipe shows as a failed
// write rather than ending the process wherever it happens to write.
//
//   int main(int argc, char* argv[]) {
//       platform::CheckedStandardOutput output;
//       return output.finish(run(argc, argv), "tool");
//   }
class CheckedStandardOutput {
public:
    CheckedStandardOutput();
    ~CheckedStandardOutput();
    CheckedStandardOutput(const CheckedStandardOutput&) = delete;
    CheckedStandardOutput& operator=(const CheckedStandardOutput&) = delete;

    // Writes what std::cout still holds and gives the exit status of a command
    // that ended with `status`: the same when all of it was written, else 1
    // after "PROGRAM: standard output: REASON" on standard error, a closed
    // pipe too: a reader that went away before the answer was whole is told
    // so, as a full disk is.
    int finish(int status, std::string_view program);

private:
    DescriptorOutput output_;
    std::streambuf* previous_;
};

}  // namespace platform

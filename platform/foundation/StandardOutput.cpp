/*
 * Implements a streambuf that writes straight to a file descriptor with write(2) and records the
 * first errno, after which all output is dropped. It buffers in 64 KiB blocks, except on a
 * terminal. overflow, xsputn and sync all empty the put area through drain, which calls writeAll
 * and then resets the area; the destructor drains as well. CheckedStandardOutput installs one on
 * descriptor 1 as std::cout's buffer and ignores SIGPIPE, so a closed pipe shows up as EPIPE.
 * finish turns a recorded error into exit status 1.
 */
#include "StandardOutput.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace platform {
namespace {

constexpr size_t kBlockBytes = 64 * 1024;

}  // namespace

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd) {
    // A person at a terminal sees each line as it is printed, as stdio shows it.
    if (!isatty(fd)) buffer_.resize(kBlockBytes);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::~DescriptorOutput() { drain(); }

bool DescriptorOutput::writeAll(const char* data, size_t size) {
    // Once error_ is set the loop does not run, so every later call returns false and its bytes
    // are dropped.
    while (size > 0 && error_ == 0) {
        ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error_ = errno;
        else if (n == 0) error_ = EIO;  // no progress and no reason: never loop on it
        else {
            data += n;
            size -= static_cast<size_t>(n);
        }
    }
    return error_ == 0;
}

bool DescriptorOutput::drain() {
    bool written = writeAll(pbase(), static_cast<size_t>(pptr() - pbase()));
    // The put area is reset even after a failed write, which discards the bytes it held.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return written;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    // An eof argument only asks for a flush, and not_eof reports that it succeeded.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    char ch = traits_type::to_char_type(c);
    // Unbuffered (terminal) case: the single character is written directly.
    if (buffer_.empty()) return writeAll(&ch, 1) ? c : traits_type::eof();
    sputc(ch);
    return c;
}

std::streamsize DescriptorOutput::xsputn(const char* data, std::streamsize size) {
    if (error_ != 0 || size <= 0) return 0;
    auto bytes = static_cast<size_t>(size);
    // Example with 50 KiB held (14 KiB free): a 30 KiB text drains the block and is then copied
    // into it, while a 70 KiB text drains and goes straight to write. On a terminal the room is 0,
    // so any text is drained and written directly.
    if (bytes > static_cast<size_t>(epptr() - pptr())) {
        if (!drain()) return 0;
        // A text of a block or more goes out as it is, not copied block by block.
        if (bytes >= buffer_.size()) return writeAll(data, bytes) ? size : 0;
    }
    std::memcpy(pptr(), data, bytes);
    // bytes is below the block size here, so the int cast of pbump cannot overflow.
    pbump(static_cast<int>(bytes));
    return size;
}

int DescriptorOutput::sync() { return drain() ? 0 : -1; }

std::string describeWriteFailure(std::string_view what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// output_ is declared before previous_, so it already exists when rdbuf installs it and returns
// the old buffer.
CheckedStandardOutput::CheckedStandardOutput() : output_(STDOUT_FILENO), previous_(std::cout.rdbuf(&output_)) {
    std::signal(SIGPIPE, SIG_IGN);
}

CheckedStandardOutput::~CheckedStandardOutput() {
    std::cout.flush();
    // std::cout gets its old buffer back before output_ is destroyed after this body, so it never
    // points at a dead buffer.
    std::cout.rdbuf(previous_);
}

int CheckedStandardOutput::finish(int status, std::string_view program) {
    // flush reaches sync and then drain, so the error read next also covers the last bytes.
    std::cout.flush();
    int error = output_.error();
    if (error == 0) return status;
    std::cerr << program << ": " << describeWriteFailure("standard output", error) << "\n";
    return 1;
}

}  // namespace platform

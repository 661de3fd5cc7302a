/*
 * Tests DescriptorOutput, a stream buffer that writes to a file descriptor. One test checks that
 * pieces of mixed sizes arrive byte for byte and in order. The other checks that a failed write
 * records its errno, turns the ostream bad, and is worded by describeWriteFailure. Short writes
 * are held until a flush, while block-sized texts go straight to the descriptor.
 */
#include "platform/foundation/StandardOutput.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <ostream>
#include <unistd.h>

namespace {

// Pieces around the block size, in every order the stream may see them:
// single characters, short texts, texts longer than a block.
TEST(DescriptorOutput, WritesEveryByteInOrder) {
    vimo::test::TempDir dir;
    const auto path = dir / "out";
    std::string expected;
    {
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        platform::DescriptorOutput output(fd);
        std::ostream out(&output);
        for (size_t size : {1u, 7u, 65535u, 1u, 65536u, 200000u, 3u, 131072u}) {
            // The fill letter varies with size and both ends are marked, so a piece shifted, cut
            // or doubled at a block edge changes the file.
            std::string piece(size, static_cast<char>('a' + size % 26));
            piece.front() = '<';
            piece.back() = '>';
            out << piece << '\n';
            expected += piece + '\n';
            // A flush midway mixes explicit flushes with the ones the buffer makes when it fills.
            if (size == 3) out.flush();
        }
        out.flush();
        EXPECT_TRUE(out.good());
        EXPECT_EQ(output.error(), 0);
        close(fd);
    }
    std::ifstream in(path, std::ios::binary);
    std::string written(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(written.size(), expected.size());
    // Comparing inside EXPECT_TRUE avoids printing about half a megabyte of text on failure.
    EXPECT_TRUE(written == expected);
}

TEST(DescriptorOutput, AFailedWriteKeepsItsReasonAndTurnsTheStreamBad) {
    // With SIGPIPE ignored, writing to a pipe that has no reader fails with EPIPE instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[0]);  // nobody reads
    // Every write to /dev/full fails with ENOSPC.
    int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    struct Case {
        const char* name;
        int fd;
        int error;
        const char* message;
    } cases[] = {
        {"full disk", full, ENOSPC, "standard output: No space left on device"},
        {"closed pipe", pipeEnds[1], EPIPE, "standard output: Broken pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DescriptorOutput output(c.fd);
        std::ostream out(&output);
        out << "an answer\n";
        EXPECT_TRUE(out.good());  // held until it is flushed
        out.flush();
        EXPECT_FALSE(out.good());
        EXPECT_EQ(output.error(), c.error);
        EXPECT_EQ(platform::describeWriteFailure("standard output", output.error()), c.message);
        // A block-sized text goes straight to the descriptor: it fails the same way.
        platform::DescriptorOutput large(c.fd);
        std::ostream direct(&large);
        // One mebibyte is well above the block size, so this write bypasses the held buffer.
        direct << std::string(1 << 20, 'x');
        EXPECT_FALSE(direct.good());
        EXPECT_EQ(large.error(), c.error);
    }
    close(full);
    close(pipeEnds[1]);
}

}  // namespace

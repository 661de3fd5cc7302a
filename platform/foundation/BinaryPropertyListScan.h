#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Looks over a binary property list before libplist 2.2 reads it, because
// libplist recurses once per nesting level, copies an object once for every
// reference to it (a few arrays that share their elements expand to millions
// of values) and aborts the process when it hands out a dictionary key that
// held U+0000 in UTF-16 form, and reads a 16-byte integer by its low half.
// Such documents are refused; anything the scan cannot follow is left to
// libplist to reject. Other bytes always pass.
class BinaryPropertyListScan {
public:
    // False for a document nested deeper than `maxDepth` levels below its top
    // value, one with a reference cycle, one that would expand to more values
    // than it has bytes, one with a dictionary key holding U+0000, or one with
    // an integer beyond the unsigned 64-bit range.
    static bool isSafeToRead(std::string_view bytes, int maxDepth);
};

}  // namespace platform

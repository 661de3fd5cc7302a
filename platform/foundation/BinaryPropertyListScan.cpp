#include "BinaryPropertyListScan.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace platform {
namespace {

// The format: "bplist00", the objects, a table of their offsets and a 32-byte
// trailer (offset width, reference width, object count, top object, table
// offset). An object starts with a marker byte: its type in the high four bits
// and its element count in the low four, or 0xF and an integer object with
// the count.
class Scan {
public:
    explicit Scan(std::string_view doc) : doc_(doc) {}

    bool isSafe(int maxDepth) {
        constexpr size_t kTrailerSize = 32;
        if (doc_.size() < 8 + kTrailerSize || doc_.substr(0, 8) != "bplist00") return true;
        end_ = doc_.size() - kTrailerSize;
        offsetSize_ = byteAt(end_ + 6);
        refSize_ = byteAt(end_ + 7);
        objects_ = bigEndian(end_ + 8, 8);
        uint64_t top = bigEndian(end_ + 16, 8);
        table_ = bigEndian(end_ + 24, 8);
        if (offsetSize_ == 0 || offsetSize_ > 8 || refSize_ == 0 || refSize_ > 8 || table_ > end_ ||
            objects_ > (end_ - table_) / offsetSize_ || top >= objects_)
            return true;
        return integersFit() && walk(top, maxDepth);
    }

private:
    enum class State : uint8_t { unseen, open, done };

    struct Container {
        size_t refs = 0;       // where the references start
        uint64_t keys = 0;     // a dictionary's key references come first
        uint64_t count = 0;    // all references
    };

    struct Frame {
        uint64_t index;
        Container container;
        uint64_t next = 0;  // the reference to visit next
    };

    // Depth-first over the references from the top object, with an explicit
    // stack so that the scan itself cannot run out of stack. Each object is
    // measured once: its height and the number of values it expands to.
    bool walk(uint64_t top, int maxDepth) {
        state_.assign(objects_, State::unseen);
        height_.assign(objects_, 0);
        size_.assign(objects_, 0);
        const uint64_t sizeLimit = doc_.size();
        std::vector<Frame> stack;
        auto open = [&](uint64_t index) {
            state_[index] = State::open;
            stack.push_back({index, containerAt(index)});
        };
        open(top);
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next < frame.container.count) {
                uint64_t k = frame.next++;
                uint64_t child = bigEndian(frame.container.refs + k * refSize_, refSize_);
                if (child >= objects_) continue;  // libplist rejects it
                if (k < frame.container.keys && isUtf16WithNul(child)) return false;
                if (state_[child] == State::open) return false;  // a cycle
                if (state_[child] == State::unseen) {
                    if (stack.size() > static_cast<size_t>(maxDepth)) return false;
                    open(child);
                }
                continue;
            }
            uint64_t index = frame.index;
            Container container = frame.container;
            stack.pop_back();
            uint64_t height = 0;
            uint64_t size = 1;
            for (uint64_t k = 0; k < container.count; ++k) {
                uint64_t child = bigEndian(container.refs + k * refSize_, refSize_);
                if (child >= objects_) continue;
                height = std::max(height, height_[child]);
                size += size_[child];
                if (size > sizeLimit) return false;
            }
            if (height + 1 > static_cast<uint64_t>(maxDepth) + 1) return false;
            state_[index] = State::done;
            height_[index] = height + 1;
            size_[index] = size;
        }
        return true;
    }

    // libplist reads a 16-byte integer by its low half alone, so one whose
    // high half is not zero would read as some other number.
    bool integersFit() const {
        for (uint64_t index = 0; index < objects_; ++index) {
            auto at = objectOffset(index);
            if (!at || byteAt(*at) != 0x14 || *at + 17 > end_) continue;
            if (bigEndian(*at + 1, 8) != 0) return false;
        }
        return true;
    }

    unsigned byteAt(size_t at) const { return static_cast<unsigned char>(doc_[at]); }

    uint64_t bigEndian(size_t at, size_t width) const {
        uint64_t value = 0;
        for (size_t i = 0; i < width; ++i) value = value << 8 | byteAt(at + i);
        return value;
    }

    std::optional<size_t> objectOffset(uint64_t index) const {
        if (index >= objects_) return std::nullopt;
        uint64_t at = bigEndian(table_ + index * offsetSize_, offsetSize_);
        return at < end_ ? std::optional<size_t>(at) : std::nullopt;
    }

    // The element count of the object at `at`; `start` is where its elements begin.
    std::optional<uint64_t> countAt(size_t at, size_t& start) const {
        unsigned low = byteAt(at) & 0xF;
        start = at + 1;
        if (low != 0xF) return low;
        if (start >= end_ || byteAt(start) >> 4 != 0x1) return std::nullopt;
        size_t width = size_t{1} << (byteAt(start) & 0xF);
        if (width > 8 || start + 1 + width > end_) return std::nullopt;
        uint64_t count = bigEndian(start + 1, width);
        start += 1 + width;
        return count;
    }

    // The references of an array, set or dictionary whose references all lie
    // before the trailer; none for anything else.
    Container containerAt(uint64_t index) const {
        auto at = objectOffset(index);
        if (!at) return {};
        unsigned type = byteAt(*at) >> 4;
        if (type != 0xA && type != 0xC && type != 0xD) return {};
        size_t start = 0;
        auto count = countAt(*at, start);
        uint64_t perEntry = type == 0xD ? 2 : 1;
        if (!count || *count > (end_ - start) / refSize_ / perEntry) return {};
        return {start, type == 0xD ? *count : 0, *count * perEntry};
    }

    bool isUtf16WithNul(uint64_t index) {
        auto at = objectOffset(index);
        if (!at || byteAt(*at) >> 4 != 0x6) return false;
        auto [known, inserted] = utf16Keys_.try_emplace(*at, false);
        if (!inserted) return known->second;
        size_t start = 0;
        auto units = countAt(*at, start);
        for (uint64_t u = 0; units && u < *units && start + 2 * u + 1 < end_; ++u) {
            if (byteAt(start + 2 * u) == 0 && byteAt(start + 2 * u + 1) == 0) return known->second = true;
        }
        return false;
    }

    std::string_view doc_;
    size_t end_ = 0;  // where the trailer starts
    size_t offsetSize_ = 0;
    size_t refSize_ = 0;
    uint64_t objects_ = 0;
    uint64_t table_ = 0;
    std::vector<State> state_;
    std::vector<uint64_t> height_;
    std::vector<uint64_t> size_;
    std::map<size_t, bool> utf16Keys_;  // by offset
};

}  // namespace

bool BinaryPropertyListScan::isSafeToRead(std::string_view bytes, int maxDepth) {
    return Scan(bytes).isSafe(maxDepth);
}

}  // namespace platform

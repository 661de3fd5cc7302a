#include "PropertyList.h"

#include "BinaryPropertyListScan.h"
#include "FileManager.h"
#include "InputLimits.h"
#include "TextEncoding.h"
#include "XmlPropertyListScan.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

namespace platform {
namespace {

// Deeper documents are refused rather than converted: the conversion recurses.
constexpr int kMaxDepth = limits::kPropertyListDepth;

struct NodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

struct MallocDeleter {
    void operator()(void* p) const { std::free(p); }
};

// libplist 2.2 hands dates out only as 32-bit seconds and whole microseconds,
// which loses dates after 2069 and every fraction finer than a microsecond. Its
// binary form stores the exact double, so a date crosses as a one-object
// binary document: "bplist00", the date marker 0x33 and the big-endian double,
// an offset table of one entry, and the 32-byte trailer.
constexpr size_t kDateDocumentSize = 50;
constexpr size_t kDateOffset = 9;

plist_t newDateNode(double seconds) {
    unsigned char doc[kDateDocumentSize] = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0x33};
    uint64_t bits;
    std::memcpy(&bits, &seconds, sizeof bits);
    for (int i = 0; i < 8; ++i) doc[kDateOffset + i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    doc[17] = 8;                           // offset table: the object starts at byte 8
    unsigned char* trailer = doc + 18;
    trailer[6] = 1;                        // offset size
    trailer[7] = 1;                        // object reference size
    trailer[15] = 1;                       // one object, the top object 0
    trailer[31] = 17;                      // where the offset table starts
    plist_t node = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(doc), kDateDocumentSize, &node);
    return node;
}

std::optional<double> dateSeconds(plist_t node) {
    Node copy(plist_copy(node));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(static_cast<plist_t>(copy.get()), &bytes, &length);
    std::unique_ptr<char, MallocDeleter> owned(bytes);
    if (!bytes || length < kDateOffset + 8 || static_cast<unsigned char>(bytes[8]) != 0x33) return std::nullopt;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | static_cast<unsigned char>(bytes[kDateOffset + i]);
    double seconds;
    std::memcpy(&seconds, &bits, sizeof seconds);
    return seconds;
}

// libplist keeps integers as 64 bits plus a width: 8 bytes for signed values,
// 16 for unsigned ones beyond the signed range. Only the comparison with a
// fresh node of the same bits tells the two apart.
Number integerNumber(plist_t node) {
    uint64_t bits = 0;
    plist_get_uint_val(node, &bits);
    Node signedNode(plist_new_uint(bits));
    if (plist_compare_node_value(node, static_cast<plist_t>(signedNode.get()))) {
        return Number(static_cast<long long>(bits));
    }
    return Number::unsignedInteger(bits);
}

// libplist gives the unsigned width only to a value it reads, so a value
// beyond the signed range crosses as a one-integer document.
plist_t newUnsignedNode(uint64_t value) {
    std::string doc = "<plist version=\"1.0\"><integer>" + std::to_string(value) + "</integer></plist>";
    plist_t node = nullptr;
    plist_from_xml(doc.c_str(), static_cast<uint32_t>(doc.size()), &node);
    return node;
}

std::optional<Value> toValue(plist_t node, int depth) {
    if (!node || depth > kMaxDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
    }
    case PLIST_UINT:
        return Value(integerNumber(node));
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Value(d);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        return Value(validateUtf8(std::string_view(s ? s : "", s ? length : 0)));
    }
    case PLIST_DATE: {
        // A binary date holds any double; one that is no instant makes the document invalid.
        auto seconds = dateSeconds(node);
        if (!seconds || !std::isfinite(*seconds)) return std::nullopt;
        return Value(Date(*seconds));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return Value(bytes ? Data(bytes, bytes + length) : Data());
    }
    case PLIST_ARRAY: {
        Array array;
        uint32_t size = plist_array_get_size(node);
        array.reserve(size);
        for (uint32_t i = 0; i < size; ++i) {
            auto item = toValue(plist_array_get_item(node, i), depth + 1);
            if (!item) return std::nullopt;
            array.push_back(std::move(*item));
        }
        return Value(std::move(array));
    }
    case PLIST_DICT: {
        Dictionary dict;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        std::unique_ptr<void, MallocDeleter> ownedIter(iter);
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &key, &item);
            std::unique_ptr<char, MallocDeleter> ownedKey(key);
            if (!key || !item) break;
            auto value = toValue(item, depth + 1);
            if (!value) return std::nullopt;
            dict.insert_or_assign(validateUtf8(key), std::move(*value));
        }
        return Value(std::move(dict));
    }
    case PLIST_UID: {
        // Keyed archives refer to their objects by UID; the XML form spells one so.
        uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        return Value(Dictionary{{"CF$UID", Value(static_cast<long long>(uid))}});
    }
    default:
        return std::nullopt;
    }
}

bool hasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

// None for what a property list cannot hold: null, a text or key with a NUL
// character (libplist keeps texts as C strings), a date that is not finite.
Node toNode(const Value& value) {
    switch (value.type()) {
    case Value::Type::Null:
        return nullptr;
    case Value::Type::Number: {
        Number n = *value.number();
        if (n.isBoolean()) return Node(plist_new_bool(n.boolValue()));
        if (n.isUnsignedBeyondSigned()) return Node(newUnsignedNode(n.unsignedIntegerValue()));
        if (n.isInteger()) return Node(plist_new_uint(static_cast<uint64_t>(n.integerValue())));
        return Node(plist_new_real(n.doubleValue()));
    }
    case Value::Type::String:
        if (hasNul(*value.string())) return nullptr;
        return Node(plist_new_string(value.string()->c_str()));
    case Value::Type::Date: {
        double seconds = value.date()->timeIntervalSinceReferenceDate();
        if (!std::isfinite(seconds)) return nullptr;
        return Node(newDateNode(seconds));
    }
    case Value::Type::Data: {
        const Data& data = *value.data();
        return Node(plist_new_data(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    case Value::Type::Array: {
        Node array(plist_new_array());
        for (const Value& item : *value.array()) {
            Node child = toNode(item);
            if (!child) return nullptr;
            plist_array_append_item(static_cast<plist_t>(array.get()), child.release());
        }
        return array;
    }
    case Value::Type::Dictionary: {
        Node dict(plist_new_dict());
        for (const auto& [key, item] : *value.dictionary()) {
            Node child = toNode(item);
            if (!child || hasNul(key)) return nullptr;
            plist_dict_set_item(static_cast<plist_t>(dict.get()), key.c_str(), child.release());
        }
        return dict;
    }
    }
    return nullptr;
}

}  // namespace

std::optional<Value> PropertyList::parse(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    if (bytes.starts_with("bplist00")) {
        if (!BinaryPropertyListScan::isSafeToRead(bytes, kMaxDepth)) return std::nullopt;
    } else if (!XmlPropertyListScan::hasWellFormedScalars(bytes)) {
        return std::nullopt;
    }
    // The string's terminating NUL keeps the XML reader inside the buffer.
    plist_t root = nullptr;
    plist_from_memory(bytes.c_str(), static_cast<uint32_t>(bytes.size()), &root);
    Node owned(root);
    return toValue(root, 0);
}

std::optional<Value> PropertyList::parse(const Data& bytes) {
    return parse(std::string(bytes.begin(), bytes.end()));
}

std::optional<Value> PropertyList::readFile(const std::filesystem::path& path, std::string* problem) {
    auto bytes = readFileWithinLimit(path, limits::kPropertyListBytes, problem);
    if (!bytes) return std::nullopt;
    return parse(*bytes);
}

std::optional<Data> PropertyList::serialize(const Value& value, Format format) {
    Node root = toNode(value);
    if (!root) return std::nullopt;
    char* bytes = nullptr;
    uint32_t length = 0;
    if (format == Format::Binary) {
        plist_to_bin(static_cast<plist_t>(root.get()), &bytes, &length);
    } else {
        plist_to_xml(static_cast<plist_t>(root.get()), &bytes, &length);
    }
    std::unique_ptr<char, MallocDeleter> owned(bytes);
    if (!bytes || length == 0) return std::nullopt;
    return Data(bytes, bytes + length);
}

bool PropertyList::writeFile(const std::filesystem::path& path, const Value& value, Format format) {
    auto bytes = serialize(value, format);
    return bytes && FileManager::defaultManager()->writeAtomically(path, *bytes);
}

}  // namespace platform

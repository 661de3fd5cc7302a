#pragma once

#include "Value.h"

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Property lists, XML and binary, read into and written from Value trees.
class PropertyList {
public:
    enum class Format { XML, Binary };

    // The value of a property-list document (XML or binary, detected), or none
    // when the bytes are no valid property list or nest deeper than 512 levels.
    // An XML integer, real, date or Boolean whose text is not exactly one such
    // value makes the whole document invalid. An integer beyond the signed
    // 64-bit range reads as an unsigned integer and writes back as it was; each byte of
    // a text or key that is no valid UTF-8 reads as U+FFFD, so that what was
    // read can be written back unchanged. A binary document with a key that
    // holds U+0000 in UTF-16 form, a reference cycle, or objects shared so
    // often that it would expand to more values than it has bytes reads as none.
    static std::optional<Value> parse(const Data& bytes);
    static std::optional<Value> parse(const std::string& bytes);
    // None when the file is missing, unreadable, larger than 8 MiB (logged,
    // or said in `problem` when one is given) or no valid property list.
    static std::optional<Value> readFile(const std::filesystem::path& path, std::string* problem = nullptr);

    // None for a value a property list cannot hold: a null anywhere in the tree,
    // a text or key with a NUL character, a date that is not a finite number.
    static std::optional<Data> serialize(const Value& value, Format format = Format::XML);
    // Atomic: writes a temporary file in the same folder and renames it over the target.
    static bool writeFile(const std::filesystem::path& path, const Value& value, Format format = Format::XML);
};

}  // namespace platform

#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A string table file: `"key" = "value";` lines with /* */ and // comments,
// C escapes (\" \\ \n \t \r \U1234 …) and unquoted words, in UTF-8 or UTF-16
// with a byte-order mark; a property-list dictionary of texts (XML or binary)
// is read as well.
class StringsFile {
public:
    struct Result {
        std::map<std::string, std::string> entries;  // a repeated key keeps its last value
        std::optional<std::string> error;            // "line 4: expected ';'"; entries hold those before it
    };

    static Result parse(std::string_view bytes);
    // A missing or unreadable file gives no entries and an error.
    static Result readFile(const std::filesystem::path& path);
};

}  // namespace platform

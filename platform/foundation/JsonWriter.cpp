#include "JsonWriter.h"

#include <array>
#include <cmath>

namespace platform {
namespace {

// Printable ASCII without quote or backslash is written as it is; every
// other text goes through the library's own escaping and replacement.
bool isPlain(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
    return true;
}

}  // namespace

void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!filled_.empty()) {
        if (filled_.back()) out_ += ',';
        filled_.back() = true;
    }
}

void JsonWriter::beginObject() {
    separate();
    out_ += '{';
    filled_.push_back(false);
}

void JsonWriter::endObject() {
    filled_.pop_back();
    out_ += '}';
}

void JsonWriter::beginArray() {
    separate();
    out_ += '[';
    filled_.push_back(false);
}

void JsonWriter::endArray() {
    filled_.pop_back();
    out_ += ']';
}

void JsonWriter::key(std::string_view name) {
    separate();
    quoted(name);
    out_ += ':';
    afterKey_ = true;
}

void JsonWriter::string(std::string_view text) {
    separate();
    quoted(text);
}

void JsonWriter::quoted(std::string_view text) {
    if (isPlain(text)) {
        out_ += '"';
        out_ += text;
        out_ += '"';
    } else {
        out_ += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

void JsonWriter::number(double value) {
    separate();
    if (!std::isfinite(value)) {
        out_ += "null";
        return;
    }
    // The library's own shortest round-trip form, as its dump prints it.
    std::array<char, 64> buffer;
    char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out_.append(buffer.data(), end);
}

void JsonWriter::integer(int64_t value) {
    separate();
    out_ += std::to_string(value);
}

void JsonWriter::boolean(bool value) {
    separate();
    out_ += value ? "true" : "false";
}

void JsonWriter::null() {
    separate();
    out_ += "null";
}

void JsonWriter::value(const nlohmann::ordered_json& value) {
    separate();
    out_ += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform

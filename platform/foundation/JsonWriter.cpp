#include "JsonWriter.h"

#include "FormatConfig.h"

#include <array>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Printable ASCII without quote or backslash is written as it is; every
// other text goes through the library's own escaping and replacement.
bool isPlain(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
    return true;
}

// Both markers around the plural variants that a looked-up text carries
// hidden (U+FDD0 and U+FDD1) begin with these bytes.
bool mayHoldHiddenText(std::string_view text) { return text.find("\xEF\xB7") != std::string_view::npos; }

void removeHiddenText(nlohmann::ordered_json& value) {
    if (value.is_string()) {
        auto& text = value.get_ref<std::string&>();
        if (mayHoldHiddenText(text)) text = displayText(text);
    } else if (value.is_structured()) {
        for (auto& item : value) removeHiddenText(item);
    }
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
    if (mayHoldHiddenText(text))
        quoted(displayText(text));
    else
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
    // The library's own shortest round-trip form, as its dump prints it. A
    // timeline writes the same frames, sizes and colours in every entry, so
    // the texts of recent numbers are kept, each in the slot of its bits.
    struct Slot {
        uint64_t bits = 0;
        uint8_t length = 0;  // 0: empty
        char text[31];
    };
    thread_local std::array<Slot, 1024> recent;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Slot& slot = recent[(bits ^ (bits >> 29) ^ (bits >> 47)) % recent.size()];
    if (slot.length == 0 || slot.bits != bits) {
        char* end = nlohmann::detail::to_chars(slot.text, slot.text + sizeof slot.text, value);
        slot.bits = bits;
        slot.length = static_cast<uint8_t>(end - slot.text);
    }
    out_.append(slot.text, slot.length);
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
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (mayHoldHiddenText(text)) {
        nlohmann::ordered_json shown = value;
        removeHiddenText(shown);
        text = shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    out_ += text;
}

}  // namespace platform

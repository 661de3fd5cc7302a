/*
 * Writes JSON values straight into the target string. Each value first goes through `separate`,
 * `append` or `appendQuoted`. These add a comma when the open container already holds a value,
 * then set `needsComma_` from `depth_`, so a value at depth 0 never asks for one. The begin calls
 * raise `depth_` and clear the flag; the end calls lower it. Text that may carry format markers
 * passes through displayText, either as a single string or, for a whole document, as a copy whose
 * strings are all rewritten.
 */
#include "JsonWriter.h"

#include "FormatConfig.h"

#include <array>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Recurses through arrays and objects; iterating an object visits its values, so only string
// values are rewritten, never keys.
void removeHiddenText(nlohmann::ordered_json& value) {
    if (value.is_string()) {
        auto& text = value.get_ref<std::string&>();
        if (hasFormatMarkers(text)) text = displayText(text);
    } else if (value.is_structured()) {
        for (auto& item : value) removeHiddenText(item);
    }
}

}  // namespace

void JsonWriter::separate() {
    if (needsComma_) out_ += ',';
    // After a value inside a container the next one needs a comma; at depth 0 it never does.
    needsComma_ = depth_ > 0;
}

void JsonWriter::append(std::string_view text) {
    // The stack buffer holds one comma plus fewer than kShortText bytes, so longer text takes the
    // plain path.
    if (text.size() >= kShortText) {
        separate();
        out_ += text;
        return;
    }
    char buffer[kShortText + 1];
    char* end = buffer;
    if (needsComma_) *end++ = ',';
    std::memcpy(end, text.data(), text.size());
    end += text.size();
    out_.append(buffer, static_cast<size_t>(end - buffer));
    needsComma_ = depth_ > 0;
}

// `separate` may add a comma after `begin` and `end` were taken, but the copied range lies before
// it and is unchanged.
void JsonWriter::repeat(std::size_t begin, std::size_t end) {
    separate();
    // Appending a part of the string to itself is safe even when it grows.
    out_.append(out_, begin, end - begin);
}

void JsonWriter::appendQuotedLong(std::string_view text, std::string_view after) {
    separate();
    if (isPlain(text)) {
        out_ += '"';
        out_ += text;
        out_ += '"';
    } else {
        // The library's dump escapes the text and replaces invalid UTF-8 exactly as a document
        // dump would.
        out_ += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    out_ += after;
}

void JsonWriter::beginObject() {
    separate();
    out_ += '{';
    ++depth_;
    needsComma_ = false;
}

void JsonWriter::endObject() {
    --depth_;
    out_ += '}';
    needsComma_ = depth_ > 0;
}

void JsonWriter::beginArray() {
    separate();
    out_ += '[';
    ++depth_;
    needsComma_ = false;
}

void JsonWriter::endArray() {
    --depth_;
    out_ += ']';
    needsComma_ = depth_ > 0;
}

void JsonWriter::string(std::string_view text) {
    if (hasFormatMarkers(text))
        appendQuoted(displayText(text), {});
    else
        appendQuoted(text, {});
}

void JsonWriter::number(double value) {
    // NaN and infinities become null, as the library's dump prints them.
    if (!std::isfinite(value)) {
        append("null");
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
    // Folding high bits into low ones spreads doubles that differ only in their exponent or upper
    // mantissa over the 1024 slots.
    Slot& slot = recent[(bits ^ (bits >> 29) ^ (bits >> 47)) % recent.size()];
    // A length of 0 marks an empty slot, so the all-zero bits of 0.0 cannot be mistaken for a
    // filled slot.
    if (slot.length == 0 || slot.bits != bits) {
        char* end = nlohmann::detail::to_chars(slot.text, slot.text + sizeof slot.text, value);
        slot.bits = bits;
        slot.length = static_cast<uint8_t>(end - slot.text);
    }
    append(std::string_view(slot.text, slot.length));
}

void JsonWriter::integer(int64_t value) { append(std::to_string(value)); }

void JsonWriter::boolean(bool value) { append(value ? "true" : "false"); }

void JsonWriter::null() { append("null"); }

void JsonWriter::value(const nlohmann::ordered_json& value) {
    separate();
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The document is copied and rewritten only when its dumped text shows markers; otherwise the
    // first dump is used as it is.
    if (hasFormatMarkers(text)) {
        nlohmann::ordered_json shown = value;
        removeHiddenText(shown);
        text = shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    out_ += text;
}

}  // namespace platform

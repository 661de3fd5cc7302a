#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

// Writes JSON text as it goes, member by member, into a string: a large
// answer never exists as a document tree. The text is exactly what
// nlohmann::json's compact dump prints for the same values (numbers in the
// same shortest form, invalid UTF-8 replaced), so either can produce an
// answer; but the plural variants that a looked-up text carries hidden at its
// end (displayText) are left out of every text, for an answer never shows them.
//
//   JsonWriter w(text);
//   w.beginObject(); w.key("width"); w.number(170.0); w.endObject();   // {"width":170.0}
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member of the open object.
    void key(std::string_view name) {
        appendQuoted(name, ":");
        needsComma_ = false;
    }

    void string(std::string_view text);
    void number(double value);
    void integer(int64_t value);
    void boolean(bool value);
    void null();
    // Any value given as a document, for the small parts that already are one.
    void value(const nlohmann::ordered_json& value);
    // A value already written as JSON text by a writer of its own.
    void written(std::string_view json) { append(json); }

    // The length of the text written so far, and room for `bytes` more: a
    // writer that knows what is coming spares the text its regrowth.
    std::size_t size() const { return out_.size(); }
    void reserve(std::size_t bytes) { out_.reserve(out_.size() + bytes); }

    // Where the text of the next value begins, after the separator it needs;
    // and a value already written, at [begin, end) of the text, written again
    // without being worked out twice.
    std::size_t nextValueStart() const { return out_.size() + (needsComma_ ? 1 : 0); }
    void repeat(std::size_t begin, std::size_t end);

private:
    // Printable ASCII without quote or backslash is written as it is; every
    // other text goes through the library's own escaping and replacement.
    static bool isPlain(std::string_view text) {
        for (unsigned char c : text)
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return false;
        return true;
    }

    void separate();
    // The separator the next value needs, then `text` as it is.
    void append(std::string_view text);
    // The separator, `text` quoted, then `after`. Short plain texts, nearly
    // all of an answer and most of them literals of known length, are put
    // together on the stack and appended in one step.
    void appendQuoted(std::string_view text, std::string_view after) {
        char buffer[kShortText];
        if (text.size() + after.size() > kShortText - 3 || !isPlain(text)) {
            appendQuotedLong(text, after);
            return;
        }
        char* end = buffer;
        if (needsComma_) *end++ = ',';
        *end++ = '"';
        // An empty view may hold no pointer, which memcpy must not be given.
        if (!text.empty()) std::memcpy(end, text.data(), text.size());
        end += text.size();
        *end++ = '"';
        if (!after.empty()) std::memcpy(end, after.data(), after.size());
        end += after.size();
        out_.append(buffer, static_cast<std::size_t>(end - buffer));
        needsComma_ = depth_ > 0;
    }
    void appendQuotedLong(std::string_view text, std::string_view after);

    static constexpr std::size_t kShortText = 96;

    std::string& out_;
    int depth_ = 0;           // open arrays and objects
    bool needsComma_ = false;  // the open array or object holds a value, and no key waits for one
};

}  // namespace platform

#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    void key(std::string_view name);

    void string(std::string_view text);
    void number(double value);
    void integer(int64_t value);
    void boolean(bool value);
    void null();
    // Any value given as a document, for the small parts that already are one.
    void value(const nlohmann::ordered_json& value);

private:
    void separate();
    void quoted(std::string_view text);

    std::string& out_;
    // Per open array or object: whether it holds a value yet.
    std::vector<bool> filled_;
    bool afterKey_ = false;
};

}  // namespace platform

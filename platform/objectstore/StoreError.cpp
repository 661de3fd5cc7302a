/*
 * Builds the object store's error values and writes them, and any Value or Dictionary, as the
 * one-line text used in log messages. The constructor that takes a StoreErrorCode hands on to the
 * general one with the Cocoa domain, which is what lets is() recognise it. description() joins the
 * domain, code and message with the recursive describe of userInfo.
 */
#include "StoreError.h"

namespace platform::store {

// Hands on to the general constructor with kCocoaDomain, so is() matches errors made from a
// StoreErrorCode.
StoreError::StoreError(StoreErrorCode code, std::string message, Dictionary userInfo)
    : StoreError(kCocoaDomain, static_cast<int64_t>(code), std::move(message), std::move(userInfo)) {}

// The base is built before any member, so runtime_error copies the message before message_ moves
// it, and what() and message() give the same text.
StoreError::StoreError(std::string domain, int64_t code, std::string message, Dictionary userInfo)
    : std::runtime_error(message),
      domain_(std::move(domain)),
      code_(code),
      message_(std::move(message)),
      userInfo_(std::move(userInfo)) {}

std::string StoreError::description() const {
    return "Error Domain=" + domain_ + " Code=" + std::to_string(code_) + " \"" + message_ + "\" UserInfo=" +
           describe(userInfo_);
}

// Writes entries in the dictionary's own iteration order. Until the first entry is added, out
// holds only "{", so the size check puts a space before every entry but the first; a number 1
// under a and a string x under b give {a=1; b=x;}.
std::string describe(const Dictionary& dictionary) {
    std::string out = "{";
    for (const auto& [key, value] : dictionary) {
        if (out.size() > 1) out += " ";
        out += key + "=" + describe(value) + ";";
    }
    return out + "}";
}

// Strings come out bare, without quotes, and binary data only as its length. Arrays and
// dictionaries recurse, so an array of 1 and "a" gives (1, a).
std::string describe(const Value& value) {
    switch (value.type()) {
        case Value::Type::Null: return "<null>";
        case Value::Type::Number: return value.number()->stringValue();
        case Value::Type::String: return *value.string();
        case Value::Type::Date: return value.date()->iso8601();
        case Value::Type::Data: return "<" + std::to_string(value.data()->size()) + " bytes>";
        case Value::Type::Array: {
            std::string out = "(";
            for (const auto& item : *value.array()) {
                if (out.size() > 1) out += ", ";
                out += describe(item);
            }
            return out + ")";
        }
        case Value::Type::Dictionary: return describe(*value.dictionary());
    }
    return {};
}

}  // namespace platform::store

#pragma once

#include "platform/foundation/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// The codes of error answers.
namespace RequestErrorCode {
inline constexpr const char* invalidJSON = "invalidJSON";          // the line is no JSON text
inline constexpr const char* invalidRequest = "invalidRequest";    // JSON, but not an object
inline constexpr const char* emptyRequest = "emptyRequest";        // a blank line
inline constexpr const char* missingField = "missingField";        // a required member is absent
inline constexpr const char* invalidField = "invalidField";        // a member has the wrong type
inline constexpr const char* unknownMethod = "unknownMethod";
inline constexpr const char* unknownIntent = "unknownIntent";
inline constexpr const char* unknownParameter = "unknownParameter";
inline constexpr const char* unsupportedIntent = "unsupportedIntent";  // the extension does not handle it
inline constexpr const char* handlerFailed = "handlerFailed";          // the handler answered with an error
inline constexpr const char* unknownKind = "unknownKind";              // no widget of that kind
inline constexpr const char* unsupportedFamily = "unsupportedFamily";  // the widget cannot be placed in it
inline constexpr const char* internalError = "internalError";
}  // namespace RequestErrorCode

// A request that cannot be answered; becomes the error answer of its line.
class RequestError : public std::runtime_error {
public:
    RequestError(std::string code, const std::string& message) : std::runtime_error(message), code_(std::move(code)) {}
    const std::string& code() const { return code_; }

private:
    std::string code_;
};

// One request: a JSON object with "id" (echoed, any JSON value nested at
// most 32 levels deep), "method" and the method's own members.
class Request {
public:
    explicit Request(nlohmann::json body) : body_(std::move(body)) {}

    const nlohmann::json& id() const;  // null when the request has none
    const std::string& method() const { return stringField("method"); }
    const nlohmann::json& body() const { return body_; }

    // The member, or a RequestError (missingField, or invalidField for a
    // member that is not text).
    const nlohmann::json& field(const std::string& name) const;
    const std::string& stringField(const std::string& name) const;

private:
    nlohmann::json body_;
};

// Answers keep their members in the order they were built, so that "id" leads.
using RequestHandler = std::function<nlohmann::ordered_json(const Request& request)>;
// Writes the result as it is produced, for results too large to hold whole.
using ResultWriter = std::function<void(const Request& request, JsonWriter& result)>;

// Serves the line protocol: one JSON request per line in, exactly one JSON
// answer per line out, such as
//   {"id":1,"result":{…}}  or  {"id":1,"error":{"code":"unknownMethod","message":"…"}}.
// A blank line is answered with an "emptyRequest" error, so that a client can
// always pair its lines with the answers.
class RequestDispatcher {
public:
    // A later handler for the same method replaces the earlier one.
    void registerMethod(std::string method, RequestHandler handler);
    void registerWriter(std::string method, ResultWriter writer);
    bool handlesMethod(std::string_view method) const;

    // The answer to one line (without its line break), as one line of JSON.
    // A line longer than 1 MiB or nested deeper than 64 levels is refused
    // before it is parsed, and running out of memory on a line answers an
    // "internalError" for it: the next line is served as usual.
    std::string answer(std::string_view line) const;
    // Answers every line of `in` on `out`, flushing after each answer, until
    // the end of input (true) or an answer that cannot be written (false).
    // Only the first 1 MiB of a longer line is held in memory.
    bool serve(std::istream& in, std::ostream& out) const;

private:
    std::string answerWithinMemory(std::string_view line) const;
    static std::string tooLongAnswer();

    std::map<std::string, ResultWriter, std::less<>> handlers_;
};

}  // namespace platform

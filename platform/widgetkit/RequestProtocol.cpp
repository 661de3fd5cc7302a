#include "RequestProtocol.h"

#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReading.h"
#include "platform/foundation/RequestScope.h"

#include <istream>
#include <new>
#include <ostream>

namespace platform {
namespace {

const nlohmann::json kNull;

std::string dumpLine(const nlohmann::ordered_json& answer) {
    // Texts from resources may hold invalid UTF-8; they must not stop the answer.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::ordered_json errorAnswer(const nlohmann::json& id, const std::string& code, const std::string& message) {
    return {{"id", nlohmann::ordered_json(id)}, {"error", {{"code", code}, {"message", message}}}};
}

// Echoing an id converts and writes it level by level, one stack frame each,
// so an id nested deeper than any client needs is refused rather than echoed.
constexpr int kMaxIdDepth = 32;

bool nestsDeeperThan(const nlohmann::json& value, int levels) {
    if (!value.is_structured()) return false;
    if (levels == 0) return true;
    for (const auto& item : value)
        if (nestsDeeperThan(item, levels - 1)) return true;
    return false;
}

enum class LineRead { line, tooLong, end };

// The next line without its break. Of a line longer than the limit only the
// first bytes are kept and the rest is skipped, so that no line can take more
// memory than that.
LineRead readLine(std::istream& in, std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    bool tooLong = false;
    for (;;) {
        int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            if (!any) return LineRead::end;
            break;
        }
        any = true;
        if (c == '\n') break;
        if (line.size() < limits::kRequestLineBytes) line.push_back(static_cast<char>(c));
        else tooLong = true;
    }
    return tooLong ? LineRead::tooLong : LineRead::line;
}

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

const nlohmann::json& Request::id() const {
    auto it = body_.find("id");
    return it == body_.end() ? kNull : *it;
}

const nlohmann::json& Request::field(const std::string& name) const {
    auto it = body_.find(name);
    if (it == body_.end())
        throw RequestError(RequestErrorCode::missingField, "the request has no \"" + name + "\" member");
    return *it;
}

const std::string& Request::stringField(const std::string& name) const {
    const auto& value = field(name);
    if (!value.is_string())
        throw RequestError(RequestErrorCode::invalidField, "the \"" + name + "\" member must be a text");
    return value.get_ref<const std::string&>();
}

void RequestDispatcher::registerMethod(std::string method, RequestHandler handler) {
    registerWriter(std::move(method),
                   [handler = std::move(handler)](const Request& request, JsonWriter& result) {
                       result.value(handler(request));
                   });
}

void RequestDispatcher::registerWriter(std::string method, ResultWriter writer) {
    handlers_.insert_or_assign(std::move(method), std::move(writer));
}

bool RequestDispatcher::handlesMethod(std::string_view method) const { return handlers_.find(method) != handlers_.end(); }

std::string RequestDispatcher::answer(std::string_view line) const {
    try {
        return answerWithinMemory(line);
    } catch (const std::bad_alloc&) {
        return dumpLine(errorAnswer(nullptr, RequestErrorCode::internalError, "out of memory for this request"));
    }
}

std::string RequestDispatcher::answerWithinMemory(std::string_view line) const {
    if (isBlank(line))
        return dumpLine(errorAnswer(nullptr, RequestErrorCode::emptyRequest, "empty line: expected one JSON object"));
    if (line.size() > limits::kRequestLineBytes) return tooLongAnswer();
    JsonReadError why;
    auto parsed = readJson(line, {limits::kRequestLineBytes, limits::kRequestDepth}, &why);
    if (!parsed && why.kind == JsonReadError::Kind::tooDeep)
        return dumpLine(errorAnswer(nullptr, RequestErrorCode::invalidRequest,
                                    "the line nests deeper than " + std::to_string(limits::kRequestDepth) + " levels"));
    if (!parsed)
        return dumpLine(errorAnswer(nullptr, RequestErrorCode::invalidJSON, "the line is not valid JSON"));
    nlohmann::json body = std::move(*parsed);
    if (!body.is_object())
        return dumpLine(errorAnswer(nullptr, RequestErrorCode::invalidRequest, "a request must be a JSON object"));
    if (auto id = body.find("id"); id != body.end() && nestsDeeperThan(*id, kMaxIdDepth))
        return dumpLine(errorAnswer(nullptr, RequestErrorCode::invalidField, "the \"id\" member nests too deeply"));

    Request request(std::move(body));
    RequestScope scope;
    try {
        const auto& method = request.method();
        auto handler = handlers_.find(method);
        if (handler == handlers_.end())
            throw RequestError(RequestErrorCode::unknownMethod, "unknown method \"" + method + "\"");
        // The same text as the document {"id": …, "result": …} would dump.
        std::string text = "{\"id\":" + dumpLine(nlohmann::ordered_json(request.id())) + ",\"result\":";
        JsonWriter result(text);
        handler->second(request, result);
        text += '}';
        return text;
    } catch (const RequestError& error) {
        return dumpLine(errorAnswer(request.id(), error.code(), error.what()));
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        return dumpLine(errorAnswer(request.id(), RequestErrorCode::internalError, error.what()));
    }
}

std::string RequestDispatcher::tooLongAnswer() {
    return dumpLine(errorAnswer(nullptr, RequestErrorCode::invalidRequest,
                                "the line is longer than " + std::to_string(limits::kRequestLineBytes) + " bytes"));
}

bool RequestDispatcher::serve(std::istream& in, std::ostream& out) const {
    // Held once for the longest line, so that reading a line never allocates
    // when memory runs short.
    std::string line;
    line.reserve(limits::kRequestLineBytes);
    for (;;) {
        LineRead read = readLine(in, line);
        if (read == LineRead::end) return true;
        out << (read == LineRead::tooLong ? tooLongAnswer() : answer(line)) << '\n';
        // An answer the client never gets would leave it waiting on a line
        // that does not come: no more are worked out.
        if (!out.flush()) return false;
    }
}

}  // namespace platform

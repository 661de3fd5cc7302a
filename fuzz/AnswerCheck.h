#pragma once

#include "FuzzSupport.h"

#include "platform/widgetkit/RequestProtocol.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace vimo::fuzz {

// What a widget host relies on in every answer of an extension program: one
// line of JSON with the request's id and either a result or an error, never an
// internal error. Returns the answer read.
inline nlohmann::json checkAnswer(std::string_view line, const std::string& answer) {
    if (answer.find('\n') != std::string::npos) fail("an answer spans more than one line");
    auto json = nlohmann::json::parse(answer, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object() || !json.contains("id")) fail("an answer is no object with an id");
    if (json.contains("result") == json.contains("error")) fail("an answer needs a result or an error");
    if (json.contains("error") && json["error"].value("code", "") == platform::RequestErrorCode::internalError)
        fail("a request ends in an internal error");

    // An id nested too deeply is refused, not echoed.
    bool refusedId = json["id"].is_null() && json.contains("error") &&
                     json["error"]["code"] == platform::RequestErrorCode::invalidField;
    // nlohmann's parser stops at a NUL byte; JSON has no place for one, and
    // the programs refuse such a line, so it holds no id to echo.
    auto request = line.find('\0') == std::string_view::npos
                       ? nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false)
                       : nlohmann::json(nlohmann::json::value_t::discarded);
    if (request.is_object() && request.contains("id") && !refusedId && json["id"] != request["id"])
        fail("an answer does not echo the request's id");
    return json;
}

}  // namespace vimo::fuzz

/*
 * Carries a plural configuration inside a text and reads it back out. attachFormatConfig writes
 * the configuration as ASCII-only JSON between an opening and a closing marker after the text.
 * splitFormatConfig removes every marker pair and decodes the first payload that parses, through a
 * cache that all threads share under one mutex. displayText only strips the markers, and
 * hasFormatMarkers lets both return a text untouched when it cannot hold a marker.
 */
#include "FormatConfig.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace platform {
namespace {

constexpr std::string_view kOpen = "\xEF\xB7\x90";   // U+FDD0
constexpr std::string_view kClose = "\xEF\xB7\x91";  // U+FDD1
constexpr std::string_view kMarkerLead = "\xEF\xB7";  // what both markers begin with

using Json = nlohmann::json;

// Accepts an object with an optional string "l" and an object "v", where each variable needs an
// object "f" of strings and may have a string "t"; any other shape or unparsable JSON gives none,
// never a partial configuration.
std::optional<FormatConfig> decode(std::string_view payload) {
    Json json = Json::parse(payload, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;
    FormatConfig config;
    auto language = json.find("l");
    if (language != json.end() && language->is_string()) config.language = language->get<std::string>();
    auto variables = json.find("v");
    if (variables == json.end() || !variables->is_object()) return std::nullopt;
    for (const auto& [name, body] : variables->items()) {
        if (!body.is_object()) return std::nullopt;
        PluralVariable variable;
        auto type = body.find("t");
        if (type != body.end() && type->is_string()) variable.valueType = type->get<std::string>();
        auto forms = body.find("f");
        if (forms == body.end() || !forms->is_object()) return std::nullopt;
        for (const auto& [category, text] : forms->items()) {
            if (!text.is_string()) return std::nullopt;
            variable.variants[category] = text.get<std::string>();
        }
        config.variables[name] = std::move(variable);
    }
    return config;
}

// Tables hold a few hundred plural entries; any more payloads than this
// come from elsewhere and are let go rather than kept for ever.
constexpr std::size_t kMaxDecoded = 1024;

// Decoding runs outside the lock, so two threads may parse the same payload at once; emplace then
// keeps whichever result was stored first. A payload that fails to decode is cached as a null
// pointer, so it is not parsed again.
std::shared_ptr<const FormatConfig> decodeOnce(std::string_view payload) {
    static std::mutex mutex;
    static auto* decoded = new std::map<std::string, std::shared_ptr<const FormatConfig>, std::less<>>;
    {
        std::lock_guard lock(mutex);
        if (auto found = decoded->find(payload); found != decoded->end()) return found->second;
    }
    std::shared_ptr<const FormatConfig> config;
    if (auto read = decode(payload)) config = std::make_shared<const FormatConfig>(std::move(*read));
    std::lock_guard lock(mutex);
    // Clearing the whole map drops only the cache's references; configurations already returned
    // stay alive through their shared pointers.
    if (decoded->size() >= kMaxDecoded) decoded->clear();
    decoded->emplace(payload, config);
    return config;
}

// Example: "a", open, "x", open, "y", close, "b" gives "axb": the first marker has another opening
// before any close, so only that marker is dropped, and "y" is decoded as the payload.
ConfiguredText split(std::string_view text, bool readConfig) {
    ConfiguredText result;
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find(kOpen, i);
        if (open == std::string_view::npos) {
            result.text.append(text.substr(i));
            break;
        }
        result.text.append(text.substr(i, open - i));
        size_t start = open + kOpen.size();
        size_t close = text.find(kClose, start);
        size_t nextOpen = text.find(kOpen, start);
        if (close == std::string_view::npos || nextOpen < close) {
            i = start;  // a stray marker: drop just the marker
            continue;
        }
        // While no payload has decoded, each later pair is tried in turn.
        if (readConfig && !result.config) result.config = decodeOnce(text.substr(start, close - start));
        i = close + kClose.size();
    }
    // A closing marker without its opening one is as meaningless; drop it too.
    for (size_t pos; (pos = result.text.find(kClose)) != std::string::npos;) result.text.erase(pos, kClose.size());
    return result;
}

}  // namespace

std::string attachFormatConfig(std::string_view text, const FormatConfig& config) {
    Json variables = Json::object();
    for (const auto& [name, variable] : config.variables) {
        variables[name] = {{"t", variable.valueType}, {"f", variable.variants}};
    }
    Json json = {{"l", config.language}, {"v", variables}};
    // ASCII-only, so the payload can never contain the closing marker; bad
    // UTF-8 from a table becomes U+FFFD instead of an exception.
    std::string payload = json.dump(-1, ' ', /*ensure_ascii=*/true, Json::error_handler_t::replace);
    // Stripping first means attaching to an already configured text replaces its configuration
    // rather than adding a second one.
    std::string result = displayText(text);
    result.reserve(result.size() + payload.size() + kOpen.size() + kClose.size());
    result.append(kOpen).append(payload).append(kClose);
    return result;
}

ConfiguredText splitFormatConfig(std::string_view text) {
    return split(text, true);
}

std::string displayText(std::string_view text) {
    if (!hasFormatMarkers(text)) return std::string(text);
    return split(text, false).text;
}

bool hasFormatMarkers(std::string_view text) {
    return text.find(kMarkerLead) != std::string_view::npos;
}

}  // namespace platform

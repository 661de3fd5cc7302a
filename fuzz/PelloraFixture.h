#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vimo::fuzz {

// Pellora inside a fuzz process, as the program sets itself up: its bundle,
// its widget requests, and the sample app-group container, in a scratch
// folder, on a device in Berlin whose clock stands at 2026-03-05 09:30 UTC,
// speaking English.
struct PelloraFixture {
    std::filesystem::path bundle;      // Pellora.appex
    std::filesystem::path container;   // the app group's container
};

// Sets everything up on the first call.
const PelloraFixture& pellora();

// The answer line to one request line, checked as a widget host reads it: one
// JSON line with the request's id and a result or an error, no internal
// error, and every entry's view a render tree that the host can read. Ends
// the input: no thread that the request started is at work when it returns.
std::string answerPelloraRequest(std::string_view line);

}  // namespace vimo::fuzz

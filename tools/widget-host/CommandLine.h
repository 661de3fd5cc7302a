#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vimo::host {

// What the user asked for: the command, its widget kind and the options.
struct CommandLine {
    std::string command;  // gallery, options, timeline, placeholder, snapshot, render, draw, tap, add, remove, installed, help
    std::string kind;     // for draw: the file holding the saved answer; for help: the command asked about, if any
    std::string family;   // as the protocol names it: "systemSmall"; "all" renders every family
    std::optional<std::string> config;
    int entry = 0;
    bool json = false;
    bool all = false;
    bool dark = false;
    double scale = 2;
    std::optional<std::filesystem::path> out;
    std::optional<std::pair<double, double>> at;
    std::optional<std::filesystem::path> programs;
    double timeoutSeconds = 30;  // above 0, at most a day
    std::optional<std::string> language;   // the device language and locale the programs see
    std::optional<std::string> osVersion;  // the OS version they see (PLATFORM_OS_VERSION)
};

// Reads argv (without the program name); throws HostError with the reason.
// "--help" anywhere, or the command "help", asks for help and nothing else.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// "small" → "systemSmall"; the full names pass as they are; none for others.
std::optional<std::string> familyName(const std::string& text);

// What --out draws, by its extension in any case (".png", ".PNG", ".Svg").
enum class PictureType { png, svg };
std::optional<PictureType> pictureType(const std::filesystem::path& file);

// The C library's locale name for a language tag, as LC_ALL takes it:
// "de-AT" → "de_AT.UTF-8", "sr-Latn-RS" → "sr_RS.UTF-8@latin",
// "zh-Hans-CN" → "zh_CN.UTF-8". A script the C library has no modifier
// for is left out, as its locale names imply it by the region.
std::string localeName(const std::string& languageTag);

// Every command and option; for a command, its own usage and options.
std::string usage();
std::string commandHelp(const std::string& command);

}  // namespace vimo::host

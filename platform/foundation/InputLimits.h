#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// How much of any outside input a reader takes: each limit lies far above
// anything a real file or client produces, so that only a damaged or hostile
// input reaches it. Over a limit, a reader gives what it gives for input it
// cannot read (its documented default) and writes one log line. The README's
// "Input limits" section lists the same figures; keep the two in step.
namespace platform::limits {

inline constexpr std::size_t kMiB = std::size_t{1} << 20;

// Property lists: Settings.plist, the group's user defaults, Info.plist,
// custom servings, .stringsdict tables. A real settings file has a few KB.
inline constexpr std::size_t kPropertyListBytes = 8 * kMiB;
inline constexpr int kPropertyListDepth = 512;

// .strings tables; the largest real one has some tens of KB.
inline constexpr std::size_t kStringsFileBytes = 8 * kMiB;

// One food's serving JSON, or a list of servings, from the store; a real list
// holds a few dozen servings of a few hundred bytes.
inline constexpr std::size_t kServingJsonBytes = 1 * kMiB;
inline constexpr int kServingJsonDepth = 64;

// Bundle resources read as JSON: the model, the colour catalogue, the font map.
inline constexpr std::size_t kResourceJsonBytes = 8 * kMiB;
inline constexpr int kResourceJsonDepth = 64;

// An archived intent (a widget's configuration) inside a request.
inline constexpr std::size_t kArchiveJsonBytes = 1 * kMiB;
inline constexpr int kArchiveJsonDepth = 64;

// One request line of the programs' protocol; its "id" may nest 32 levels.
inline constexpr std::size_t kRequestLineBytes = 1 * kMiB;
inline constexpr int kRequestDepth = 64;

// One answer line of a program, as the widget host reads it: a timeline of
// many entries, each with its laid-out view.
inline constexpr std::size_t kAnswerLineBytes = 256 * kMiB;
inline constexpr int kAnswerDepth = 512;

// The widget host's own state files (reloads.json, installed.json).
inline constexpr std::size_t kHostStateBytes = 1 * kMiB;
inline constexpr int kHostStateDepth = 64;

// "user_language_code": a language tag of letters, digits, "-" and "_", which
// BCP 47 lets implementations cap at 35 characters.
inline constexpr std::size_t kLanguageCodeLength = 35;

}  // namespace platform::limits

namespace platform {

// The whole file, or none when it is missing, unreadable, not a regular file
// or larger than `maxBytes`. A file over the limit is logged, naming it and the limit, unless
// the caller takes the message in `problem` to report it its own way.
std::optional<std::string> readFileWithinLimit(const std::filesystem::path& path, std::size_t maxBytes,
                                               std::string* problem = nullptr);

}  // namespace platform

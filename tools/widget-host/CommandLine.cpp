#include "tools/widget-host/CommandLine.h"

#include "tools/widget-host/ExtensionProcess.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace vimo::host {
namespace {

double number(const std::string& text, const std::string& option) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw HostError(option + " takes a number, not \"" + text + "\"");
    return value;
}

std::pair<double, double> point(const std::string& text) {
    auto comma = text.find(',');
    if (comma == std::string::npos) throw HostError("--at takes X,Y in points, not \"" + text + "\"");
    return {number(text.substr(0, comma), "--at"), number(text.substr(comma + 1), "--at")};
}

const std::set<std::string> kCommands = {"gallery", "options", "timeline", "placeholder", "snapshot", "render",
                                         "draw",    "tap",     "add",      "remove",      "installed", "help"};
const std::set<std::string> kKindCommands = {"options", "timeline", "placeholder", "snapshot", "render",
                                             "draw",    "tap",      "add",         "remove"};
const std::set<std::string> kFamilyCommands = {"timeline", "placeholder", "snapshot", "render", "tap", "add", "remove"};

// "17", "17.0" or "17.0.1".
bool isVersion(const std::string& text) {
    int parts = 0;
    for (size_t start = 0; start <= text.size(); ++parts) {
        size_t dot = std::min(text.find('.', start), text.size());
        if (dot == start || text.find_first_not_of("0123456789", start) < dot || dot - start > 6) return false;
        start = dot + 1;
    }
    return parts <= 3;
}

}  // namespace

const char* const kUsage = R"(usage: widget-host COMMAND [ARGUMENTS] [--programs DIR] [--timeout SECONDS]

Stands in for the phone's widget host: starts Pellora and Sundrel and asks them.

commands:
  gallery                         list the widgets with their families
  options KIND                    the configuration options of a configurable widget and its default
  timeline KIND --family F        the timeline's entries, their texts and the reload policy
           [--config ID] [--all] [--json]
                                    (--all lists every entry; --json prints Pellora's answer as it is)
  placeholder KIND --family F     the placeholder entry, printed; with --out drawn like render
           [--config ID] [--json] [--out FILE.png|FILE.svg] [--dark] [--scale S]
  snapshot KIND --family F        the snapshot entry, printed; with --out drawn like render
           [--config ID] [--json] [--out FILE.png|FILE.svg] [--dark] [--scale S]
  render KIND --family F --out FILE.png|FILE.svg
           [--config ID] [--entry N] [--dark] [--scale S]
                                    (--family all draws every family the widget has,
                                     to FILE-small.png, FILE-medium.png, …)
  draw SAVED.json --out FILE.png|FILE.svg
           [--entry N] [--dark] [--scale S]
                                    draws a saved Pellora answer (an answer line, its result,
                                    one entry or one view tree) without running the programs
  tap KIND --family F --at X,Y    the deep link a tap at that point (in points) opens
           [--config ID] [--entry N]
  add KIND --family F             place a widget (recorded for the widget centre)
  remove KIND --family F          take a placed widget away
  installed                       list the placed widgets

  KIND is as the gallery lists it (quote "Food Widget"); F is small, medium or large;
  ID is an option identifier from `options` (default: the one Sundrel gives as default).
  --programs DIR  the folder holding Pellora.appex/ and Sundrel.appex/
                  (default: the folder above this program's own)
  --timeout S     how long to wait for each answer (default 30)
  --language L    the device language the programs see, as LANGUAGE (de, ru, en-GB, …)
  --os-version V  the OS version the programs see, as PLATFORM_OS_VERSION (16.4, 17.0, …)

The programs see this process's environment: APP_GROUP_CONTAINERS, PLATFORM_CLOCK,
TZ, LANGUAGE, PLATFORM_OS_VERSION.
)";

std::optional<std::string> familyName(const std::string& text) {
    if (text == "small" || text == "systemSmall") return "systemSmall";
    if (text == "medium" || text == "systemMedium") return "systemMedium";
    if (text == "large" || text == "systemLarge") return "systemLarge";
    return std::nullopt;
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw HostError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            line.command = "help";
            return line;
        } else if (arg == "--family") {
            const std::string& text = value();
            auto family = text == "all" ? std::optional<std::string>("all") : familyName(text);
            if (!family) throw HostError("--family takes small, medium or large, not \"" + text + "\"");
            line.family = *family;
        } else if (arg == "--config") {
            line.config = value();
        } else if (arg == "--entry") {
            double n = number(value(), arg);
            if (n < 0 || n != std::floor(n) || n > 1e6) throw HostError("--entry takes an entry number from 0");
            line.entry = static_cast<int>(n);
        } else if (arg == "--json") {
            line.json = true;
        } else if (arg == "--all") {
            line.all = true;
        } else if (arg == "--dark") {
            line.dark = true;
        } else if (arg == "--scale") {
            line.scale = number(value(), arg);
            if (line.scale <= 0 || line.scale > 16) throw HostError("--scale takes a number above 0, at most 16");
        } else if (arg == "--out") {
            line.out = value();
        } else if (arg == "--at") {
            line.at = point(value());
        } else if (arg == "--programs") {
            line.programs = value();
        } else if (arg == "--timeout") {
            line.timeoutSeconds = number(value(), arg);
            if (line.timeoutSeconds <= 0) throw HostError("--timeout takes a number of seconds above 0");
        } else if (arg == "--language") {
            line.language = value();
            if (line.language->empty() || line.language->find_first_of(" :\n") != std::string::npos)
                throw HostError("--language takes a language such as de or en-GB, not \"" + *line.language + "\"");
        } else if (arg == "--os-version") {
            line.osVersion = value();
            if (!isVersion(*line.osVersion))
                throw HostError("--os-version takes a version such as 17.0, not \"" + *line.osVersion + "\"");
        } else if (arg.starts_with("--")) {
            throw HostError("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.empty()) throw HostError("no command given");
    line.command = positional[0];
    if (!kCommands.contains(line.command)) throw HostError("unknown command \"" + line.command + "\"");
    size_t expected = kKindCommands.contains(line.command) ? 2 : 1;
    if (positional.size() < expected)
        throw HostError(line.command + (line.command == "draw" ? " needs the file of a saved answer" : " needs a widget kind"));
    if (positional.size() > expected) throw HostError("unexpected argument \"" + positional[expected] + "\"");
    if (expected == 2) line.kind = positional[1];
    if (kFamilyCommands.contains(line.command) && line.family.empty())
        throw HostError(line.command + " needs --family small|medium|large");
    bool drawing = line.command == "render" || line.command == "draw" || line.out;
    if (drawing && (!line.out || (line.out->extension() != ".png" && line.out->extension() != ".svg")))
        throw HostError(line.command + " needs --out FILE.png or FILE.svg");
    if (line.family == "all" && line.command != "render") throw HostError("--family all is for render only");
    if (line.command == "tap" && !line.at) throw HostError("tap needs --at X,Y");
    return line;
}

}  // namespace vimo::host

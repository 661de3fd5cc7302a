/*
 * Parses widget-host's arguments into a CommandLine and builds its help from two tables: kOptions,
 * with each option's value name and help text, and kCommands, with each command's required and
 * optional options, whether it starts the programs and whether a kind or file follows it.
 * parseCommandLine first looks for a help request, then reads every option into the CommandLine,
 * checking each value as it goes, and only at the end checks the option names it met, the
 * positional count and the required options against the command's entry. usage and commandHelp lay
 * out the same tables in columns through padded, indented and bracketed. An option added to
 * kOptions also needs its own branch in parseCommandLine, or it is accepted and then dropped.
 */
#include "tools/widget-host/CommandLine.h"

#include "tools/widget-host/ExtensionProcess.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace vimo::host {
namespace {

// A day in seconds, 86400; the --timeout help and its error text give the same number.
constexpr double kMaxTimeoutSeconds = 24 * 3600;

// from_chars must consume the whole text, so "2x", " 2" and "+2" are refused; "inf" and "nan" do
// parse and are then refused by the finite check. The option name is used only in the error
// message.
double number(const std::string& text, const std::string& option) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw HostError(option + " takes a number, not \"" + text + "\"");
    return value;
}

// Splits at the first comma: "3,4" gives (3, 4) and "-3,4.5" gives (-3, 4.5), while "3,4,5" fails
// because "4,5" is not one number, and "3" fails for want of a comma.
std::pair<double, double> point(const std::string& text) {
    auto comma = text.find(',');
    if (comma == std::string::npos) throw HostError("--at takes X,Y in points, not \"" + text + "\"");
    return {number(text.substr(0, comma), "--at"), number(text.substr(comma + 1), "--at")};
}

// Parts of a tag as parseLanguageTag normalises them: language lower case, script title case,
// region upper case.
struct LanguageTag {
    std::string language, script, region;  // "sr", "Latn", "RS"; script and region may be empty
};

// "zh-Hans-CN", "en_GB", "es-419", "de": a language of two or three letters,
// then a script and a region if given; variants after them are let go.
std::optional<LanguageTag> parseLanguageTag(const std::string& text) {
    // Each "-" or "_" ends a subtag, so a separator at the end or two in a row gives an empty
    // subtag: "de-" splits into "de" and "". An empty text gives one empty subtag, which the
    // length test below refuses.
    std::vector<std::string> subtags;
    for (size_t start = 0; start <= text.size();) {
        size_t end = std::min(text.find_first_of("-_", start), text.size());
        subtags.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    auto all = [](const std::string& part, auto test) {
        return std::all_of(part.begin(), part.end(), [&](char c) { return test(static_cast<unsigned char>(c)) != 0; });
    };
    auto letter = [](unsigned char c) { return std::isalpha(c); };
    auto digit = [](unsigned char c) { return std::isdigit(c); };
    auto letterOrDigit = [](unsigned char c) { return std::isalnum(c); };
    auto cased = [](std::string part, bool upper) {
        for (char& c : part)
            c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                        : std::tolower(static_cast<unsigned char>(c)));
        return part;
    };
    // The first subtag must be two or three letters and is lower-cased: "EN" gives "en", while
    // "e", "engl" and "e1" are refused.
    if (subtags[0].size() < 2 || subtags[0].size() > 3 || !all(subtags[0], letter)) return std::nullopt;
    LanguageTag tag{cased(subtags[0], false), "", ""};
    size_t next = 1;
    // A four-letter second subtag is a script, title-cased: "zh-hans-cn" gives the script "Hans".
    if (next < subtags.size() && subtags[next].size() == 4 && all(subtags[next], letter)) {
        tag.script = cased(subtags[next++], false);
        tag.script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(tag.script[0])));
    }
    // A region is two letters or three digits, upper-cased: "en_gb" gives "GB" and "es-419" gives
    // "419".
    if (next < subtags.size() && ((subtags[next].size() == 2 && all(subtags[next], letter)) ||
                                  (subtags[next].size() == 3 && all(subtags[next], digit))))
        tag.region = cased(subtags[next++], true);
    // Any later subtags need only be non-empty and alphanumeric; they are checked and not kept, so
    // "de-DE-1996" gives de and DE.
    for (; next < subtags.size(); ++next)
        if (subtags[next].empty() || !all(subtags[next], letterOrDigit)) return std::nullopt;
    return tag;
}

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

// A non-null value marks an option that takes an argument; helpTopic and parseCommandLine rely on
// this to take the next argument as its value.
struct Option {
    std::string_view name;
    const char* value;  // what the value is called in the help; none for a switch
    const char* help;
};

// Listed in this order in usage's options section. Every option name used in kCommands and
// kProgramOptions must appear here, since the help builders use findOption's result without a null
// check.
const Option kOptions[] = {
    {"--family", "F", "the family: small, medium or large; render also takes all, every family the\n"
                      "widget has, drawn to FILE-small.png, FILE-medium.png, …"},
    {"--config", "ID", "an option identifier from `options` (default: the one Sundrel gives as default)"},
    {"--entry", "N", "the timeline entry to draw or tap, from 0 (default 0)"},
    {"--all", nullptr, "list every entry, not only the first three and the last"},
    {"--json", nullptr, "print the result of Pellora's answer as indented JSON, which draw reads back"},
    {"--out", "FILE", "draw to FILE.png or FILE.svg"},
    {"--dark", nullptr, "draw in the dark appearance"},
    {"--scale", "S", "pixels per point, above 0 and at most 16 (default 2)"},
    {"--at", "X,Y", "the point tapped, in points from the widget's top left corner"},
    {"--programs", "DIR", "the folder holding Pellora.appex/ and Sundrel.appex/\n"
                          "(default: the folder above this program's own)"},
    {"--timeout", "S", "how long to wait for each answer, in seconds, above 0 and at most 86400\n"
                       "(a day; default 30)"},
    {"--language", "L", "the device language and locale the programs see, as LANGUAGE and LC_ALL\n"
                        "(de, ru, en-GB, …): texts, dates and numbers read as on a phone set to it"},
    {"--os-version", "V", "the OS version the programs see, as PLATFORM_OS_VERSION (16.4, 17.0, …)"},
};

// A plain linear search on the exact name, so "--family=small" is not found; parseCommandLine
// splits at "=" before it calls this.
const Option* findOption(std::string_view name) {
    for (const Option& option : kOptions)
        if (option.name == name) return &option;
    return nullptr;
}

// Options of every command that starts the programs.
const std::vector<std::string_view> kProgramOptions = {"--programs", "--timeout", "--language", "--os-version"};

// One row of the command table. The help's usage line shows the synopsis, and parsing checks
// options against required plus optional plus, when startsPrograms is set, the program options.
struct Command {
    std::string_view name;
    const char* synopsis;                     // with the arguments and options it needs
    std::vector<std::string_view> required;   // the options in the synopsis
    std::vector<std::string_view> optional;   // besides the programs' options
    bool startsPrograms;
    const char* summary;
    bool takesKind;                           // a widget kind (for draw: a file) follows the command
};

// The order here is the order usage lists the commands. draw takes a file in the kind's place, and
// it lists --programs among its own options because it does not start the programs.
const Command kCommands[] = {
    {"gallery", "gallery", {}, {}, true, "list the widgets with their families", false},
    {"options", "options KIND", {}, {}, true, "the configuration options of a configurable widget and its default",
     true},
    {"timeline", "timeline KIND --family F", {"--family"}, {"--config", "--all", "--json"}, true,
     "the timeline's entries, their texts and the reload policy", true},
    {"placeholder", "placeholder KIND --family F", {"--family"}, {"--config", "--json", "--out", "--dark", "--scale"},
     true, "the placeholder entry, printed; with --out drawn like render", true},
    {"snapshot", "snapshot KIND --family F", {"--family"}, {"--config", "--json", "--out", "--dark", "--scale"}, true,
     "the snapshot entry, printed; with --out drawn like render", true},
    {"render", "render KIND --family F --out FILE", {"--family", "--out"}, {"--config", "--entry", "--dark", "--scale"},
     true, "draws a timeline entry to FILE.png or FILE.svg", true},
    {"draw", "draw SAVED.json --out FILE", {"--out"}, {"--entry", "--dark", "--scale", "--programs"}, false,
     "draws a saved Pellora answer (an answer line, its result,\n"
     "one entry or one view tree) without running the programs",
     true},
    {"tap", "tap KIND --family F --at X,Y", {"--family", "--at"}, {"--config", "--entry"}, true,
     "the deep link a tap at that point opens", true},
    {"add", "add KIND --family F", {"--family"}, {}, true, "place a widget (recorded for the widget centre)", true},
    {"remove", "remove KIND --family F", {"--family"}, {}, true, "take a placed widget away", true},
    {"installed", "installed", {}, {}, false, "list the placed widgets", false},
    {"help", "help [COMMAND]", {}, {}, false, "every command, or one command's usage and options", false},
};

// Linear search by exact name; nullptr means an unknown command, which both parser and help report
// as an error.
const Command* findCommand(std::string_view name) {
    for (const Command& command : kCommands)
        if (command.name == name) return &command;
    return nullptr;
}

// Required options first, then optional ones, then the program options for a command that starts
// the programs. This order is used both for the options section of commandHelp and for the check
// in takes.
std::vector<std::string_view> optionsOf(const Command& command) {
    std::vector<std::string_view> names = command.required;
    names.insert(names.end(), command.optional.begin(), command.optional.end());
    if (command.startsPrograms) names.insert(names.end(), kProgramOptions.begin(), kProgramOptions.end());
    return names;
}

bool takes(const Command& command, std::string_view option) {
    auto names = optionsOf(command);
    return std::find(names.begin(), names.end(), option) != names.end();
}

// "[--config ID] [--all]", broken before 100 columns onto lines that start at `indent`.
std::string bracketed(const std::vector<std::string_view>& names, size_t indent) {
    std::string text;
    size_t column = indent;
    for (std::string_view name : names) {
        const Option* option = findOption(name);
        std::string item = "[" + std::string(name) + (option->value ? std::string(" ") + option->value : "") + "]";
        if (column > indent && column + 1 + item.size() > 100) {
            text += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            text += " ";
            ++column;
        }
        text += item;
        column += item.size();
    }
    return text;
}

// Pads to width so the next text starts at that column: "  gallery" padded to 34 gains 25 spaces.
// Text with no room for at least one space, such as the 36 characters of "  render KIND --family F
// --out FILE", goes on its own line, and the next text starts on a fresh line after width spaces.
std::string padded(std::string text, size_t width) {
    if (text.size() + 1 > width) return text + "\n" + std::string(width, ' ');
    return text + std::string(width - text.size(), ' ');
}

// Continuation lines of a help text, indented to sit under its first line.
std::string indented(std::string_view text, size_t width) {
    // Adds width spaces after every newline in a help text, so its later lines line up under the
    // first one at column 18 or 34.
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\n') out += std::string(width, ' ');
    }
    return out;
}

// One line per option, with the name and value name in an 18-column head and the help text after
// it.
std::string optionLines(const std::vector<std::string_view>& names) {
    std::string text;
    for (std::string_view name : names) {
        const Option* option = findOption(name);
        std::string head = "  " + std::string(name) + (option->value ? std::string(" ") + option->value : "");
        text += padded(head, 18) + indented(option->help, 18) + "\n";
    }
    return text;
}

// Finds a request for help before anything else is read, so that
// "timeline --help" helps rather than asking for the widget kind.
std::optional<std::string> helpTopic(const std::vector<std::string>& args) {
    // Every argument that does not start with "--" counts as positional here. So -h and "help" are
    // caught before parseCommandLine checks anything else.
    bool asked = false;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            asked = true;
        } else if (arg.starts_with("--")) {
            const Option* option = findOption(arg);
            // Skips an option's value whatever it is, so "--config help" does not ask for help. A
            // joined "--config=help" is not found by findOption and takes nothing with it.
            if (option && option->value) ++i;  // its value, whatever it looks like
        } else {
            positional.push_back(arg);
        }
    }
    // "help" as the first positional asks for help even without --help. "help timeline" names a
    // topic, bare "help" gives the general usage, and a third positional is an error.
    if (!positional.empty() && positional[0] == "help") {
        if (positional.size() > 2) throw HostError("unexpected argument \"" + positional[2] + "\"");
        return positional.size() == 2 ? positional[1] : std::string();
    }
    // With --help anywhere, the first positional names the topic: "timeline --help" gives
    // "timeline". An empty string stands for the general usage.
    if (!asked) return std::nullopt;
    return positional.empty() ? std::string() : positional[0];
}

}  // namespace

// The commands and their optional options, a note on KIND and the program options, then every
// option in kOptions order, then the environment the programs inherit.
std::string usage() {
    std::string text =
        "usage: widget-host COMMAND [ARGUMENTS] [OPTIONS]\n"
        "       widget-host help COMMAND   (or: widget-host COMMAND --help)\n"
        "\n"
        "Stands in for the phone's widget host: starts Pellora and Sundrel and asks them.\n"
        "\n"
        "commands:\n";
    for (const Command& command : kCommands) {
        // Synopsis in a 34-column field with the summary after it; the optional options go on the
        // next line at column 11.
        text += padded("  " + std::string(command.synopsis), 34) + indented(command.summary, 34) + "\n";
        if (!command.optional.empty()) text += std::string(11, ' ') + bracketed(command.optional, 11) + "\n";
    }
    text +=
        "\n"
        "  KIND is as the gallery lists it (quote \"Food Widget\"). The commands that start the programs\n"
        "  also take " + bracketed(kProgramOptions, 2) + ".\n"
        "  An option a command does not take is an error. A value may also be joined to its option\n"
        "  with =, as in --family=small.\n"
        "\n"
        "options:\n";
    std::vector<std::string_view> all;
    for (const Option& option : kOptions) all.push_back(option.name);
    text += optionLines(all);
    text +=
        "\n"
        "The programs see this process's environment: APP_GROUP_CONTAINERS, PLATFORM_CLOCK, TZ,\n"
        "LANGUAGE, LC_ALL / LANG, PLATFORM_OS_VERSION. The placed widgets are kept in the folder\n"
        ".widget-host/ of the app-group containers folder.\n";
    return text;
}

// Throws HostError for an unknown name. The usage line adds the optional and program options in
// brackets at column 19, because the required ones are already in the synopsis. The summary is
// capitalised to make a sentence, and the options section lists all of them, required ones
// included.
std::string commandHelp(const std::string& name) {
    const Command* command = findCommand(name);
    if (!command) throw HostError("unknown command \"" + name + "\"");
    std::vector<std::string_view> extra = command->optional;
    if (command->startsPrograms) extra.insert(extra.end(), kProgramOptions.begin(), kProgramOptions.end());
    std::string text = "usage: widget-host " + std::string(command->synopsis);
    if (!extra.empty()) text += "\n" + std::string(19, ' ') + bracketed(extra, 19);
    std::string summary = command->summary;
    summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    text += "\n\n" + summary + ".\n";
    if (auto options = optionsOf(*command); !options.empty()) text += "\noptions:\n" + optionLines(options);
    return text;
}

// The extension is lower-cased before it is compared, so "a.PNG" is png. No extension, or ".jpg",
// gives none.
std::optional<PictureType> pictureType(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".png") return PictureType::png;
    if (extension == ".svg") return PictureType::svg;
    return std::nullopt;
}

// A tag parseLanguageTag refuses just gains ".UTF-8". Otherwise it is language, then "_" and the
// region if there is one, then ".UTF-8", then the script modifier.
std::string localeName(const std::string& languageTag) {
    auto tag = parseLanguageTag(languageTag);
    if (!tag) return languageTag + ".UTF-8";
    std::string name = tag->language + (tag->region.empty() ? "" : "_" + tag->region) + ".UTF-8";
    // The scripts the C library's locales name with a modifier (sr_RS@latin, uz_UZ@cyrillic).
    if (tag->script == "Latn") name += "@latin";
    else if (tag->script == "Cyrl") name += "@cyrillic";
    return name;
}

// Short and full names are both accepted; "all" is not a family here, so parseCommandLine handles
// it separately.
std::optional<std::string> familyName(const std::string& text) {
    if (text == "small" || text == "systemSmall") return "systemSmall";
    if (text == "medium" || text == "systemMedium") return "systemMedium";
    if (text == "large" || text == "systemLarge") return "systemLarge";
    return std::nullopt;
}

// Checks in order: help request, each option and its value, the command, options that do not apply
// to it, the positional count, required options, the --out extension, drawing against printing,
// and --family all.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // A help request returns at once, so any other options given with it are not checked.
    // line.kind then holds the command asked about, or is empty for the general usage.
    if (auto topic = helpTopic(args)) {
        if (!topic->empty() && !findCommand(*topic)) throw HostError("unknown command \"" + *topic + "\"");
        line.command = "help";
        line.kind = *topic;
        return line;
    }
    std::vector<std::string> positional;
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--")) {
            positional.push_back(arg);
            continue;
        }
        // Splits at the first "=": "--family=small" gives name "--family" and value "small", and
        // any later "=" stays in the value.
        size_t equals = arg.find('=');
        std::string name = arg.substr(0, equals);
        const Option* option = findOption(name);
        if (!option) throw HostError("unknown option " + name);
        if (!option->value && equals != std::string::npos) throw HostError(name + " takes no value");
        // Every option met is recorded, repeats included, for the checks made once the command is
        // known; a repeated option keeps its last value.
        given.push_back(name);
        std::string text;
        // Without "=", the next argument is the value even if it starts with "-" or "--", so "--at
        // -3,4" works.
        if (option->value) {
            if (equals != std::string::npos) text = arg.substr(equals + 1);
            else if (i + 1 < args.size()) text = args[++i];
            else throw HostError(name + " needs a value");
        }
        if (name == "--family") {
            // "all" is let through here and is checked against the command only at the end.
            auto family = text == "all" ? std::optional<std::string>("all") : familyName(text);
            if (!family) throw HostError("--family takes small, medium or large, not \"" + text + "\"");
            line.family = *family;
        } else if (name == "--config") {
            line.config = text;
        } else if (name == "--entry") {
            double n = number(text, name);
            // Whole numbers from 0 to a million: "2.0" gives 2, while "1.5" and "-1" are refused.
            if (n < 0 || n != std::floor(n) || n > 1e6) throw HostError("--entry takes an entry number from 0");
            line.entry = static_cast<int>(n);
        } else if (name == "--json") {
            line.json = true;
        } else if (name == "--all") {
            line.all = true;
        } else if (name == "--dark") {
            line.dark = true;
        } else if (name == "--scale") {
            line.scale = number(text, name);
            if (line.scale <= 0 || line.scale > 16) throw HostError("--scale takes a number above 0, at most 16");
        } else if (name == "--out") {
            line.out = text;
        } else if (name == "--at") {
            line.at = point(text);
        } else if (name == "--programs") {
            line.programs = text;
        } else if (name == "--timeout") {
            line.timeoutSeconds = number(text, name);
            if (line.timeoutSeconds <= 0 || line.timeoutSeconds > kMaxTimeoutSeconds)
                throw HostError("--timeout takes a number of seconds above 0, at most 86400 (a day), not \"" + text +
                                "\"");
        } else if (name == "--language") {
            line.language = text;
            // The tag is only validated here; the text is stored exactly as typed.
            if (!parseLanguageTag(*line.language))
                throw HostError("--language takes a language such as de or en-GB, not \"" + *line.language + "\"");
        } else if (name == "--os-version") {
            line.osVersion = text;
            if (!isVersion(*line.osVersion))
                throw HostError("--os-version takes a version such as 17.0, not \"" + *line.osVersion + "\"");
        }
    }
    // Options may come before the command, so it is the first positional that remains once option
    // values are taken out.
    if (positional.empty()) throw HostError("no command given");
    line.command = positional[0];
    const Command* command = findCommand(line.command);
    if (!command) throw HostError("unknown command \"" + line.command + "\"");
    // The options given can be checked only now that the command is known, since they may have
    // come before it.
    for (const std::string& name : given)
        if (!takes(*command, name))
            throw HostError(name + " does not apply to " + line.command + "; `widget-host help " + line.command +
                            "` lists its options");
    // Commands that take a kind need two positionals (command and kind or file); the others need
    // exactly one.
    size_t expected = command->takesKind ? 2 : 1;
    if (positional.size() < expected)
        throw HostError(line.command + (line.command == "draw" ? " needs the file of a saved answer" : " needs a widget kind"));
    if (positional.size() > expected) throw HostError("unexpected argument \"" + positional[expected] + "\"");
    if (expected == 2) line.kind = positional[1];
    for (std::string_view required : command->required) {
        if (std::find(given.begin(), given.end(), required) != given.end()) continue;
        // --family and --out get fuller hints than their value names; other required options fall
        // back to the value name in kOptions.
        std::string value = required == "--family" ? "small|medium|large"
                            : required == "--out"  ? "FILE.png or FILE.svg"
                                                   : findOption(required)->value;
        throw HostError(line.command + " needs " + std::string(required) + " " + value);
    }
    // Any --out must end in .png or .svg, whichever command was given.
    if (line.out && !pictureType(*line.out))
        throw HostError(line.command + " needs --out FILE.png or FILE.svg");
    // A placeholder or snapshot is printed unless it is drawn; the drawing's
    // options mean nothing to the print, and the print's to the drawing.
    if (!line.out) {
        // --dark and --scale without --out are refused even for commands that take them, because
        // without --out the result is printed and not drawn.
        for (const char* drawing : {"--dark", "--scale"})
            if (std::find(given.begin(), given.end(), drawing) != given.end())
                throw HostError(std::string(drawing) + " applies only to a drawing, with --out");
    } else if (line.json) {
        throw HostError("--json prints the answer and --out draws it: give one of them");
    }
    // Checked last, so a bad family value has already been reported by the option branch.
    if (line.family == "all" && line.command != "render") throw HostError("--family all is for render only");
    return line;
}

}  // namespace vimo::host

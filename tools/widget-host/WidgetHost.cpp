/*
 * Carries out one widget-host command by asking the Pellora program about its widgets and
 * timelines and the Sundrel program about configuration options, then printing, drawing or tapping
 * what comes back. The two programs are started lazily by pellora() and sundrel() and kept for the
 * rest of the command, so a command that never needs Sundrel never starts it. Most commands go
 * through widget() to check the kind and family, request() to build kind, family and
 * configuration, then timelineAnswer or entryAnswer, with chosenEntry picking the --entry index.
 * The placement commands use WidgetHostFileBackend instead of the programs, and every failure the
 * user must see is thrown as HostError.
 */
#include "tools/widget-host/WidgetHost.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"
#include "platform/viewkit/RenderTree.h"
#include "platform/viewkit/Renderer.h"
#include "platform/widgetkit/WidgetHostFileBackend.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

namespace vimo::host {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// "systemMedium" prints as "medium"; any other name, "all" included, is printed as given.
std::string shortFamily(const std::string& family) {
    if (family == "systemSmall") return "small";
    if (family == "systemMedium") return "medium";
    if (family == "systemLarge") return "large";
    return family;
}

// Gives an empty string both for a missing key and for a non-string value, so callers treat both
// as absent: {"kind":3} reads as "".
std::string text(const json& value, const char* key) {
    auto it = value.find(key);
    return it != value.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Depth-first, each node before its children; a text node's runs are joined without a separator,
// and a node whose runs join to nothing is skipped, so only visible words are listed, in tree
// order.
void collectTexts(const platform::view::RenderNode& node, std::vector<std::string>& texts) {
    if (node.kind == platform::view::RenderNodeKind::text) {
        std::string joined;
        for (const auto& run : node.text.runs) joined += run.text;
        if (!joined.empty()) texts.push_back(joined);
    }
    for (const auto& child : node.children) collectTexts(child, texts);
}

// Keeps each entry on one printed line: "Mon\n3 eggs" prints as "Mon/3 eggs".
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = '/';
    return text;
}

platform::view::RenderTree treeOf(const json& entry) {
    std::string error;
    // A missing "view" member is passed on as JSON null, leaving the parser to say what is wrong
    // in error.
    auto tree = platform::view::renderTreeFromJson(entry.value("view", json()), error);
    if (!tree) throw HostError("Pellora sent a view that cannot be read: " + error);
    return *tree;
}

// The state files are the host's own: one that is damaged can go, at the
// cost of the widgets it recorded.
std::string stateFileProblem(const platform::Error& error) {
    std::string text = error.explanation();
    // Only the corrupt-file code gets the deletion hint; other failures keep just the explanation.
    if (error.code == platform::WidgetHostFileBackend::kFileReadCorruptFile)
        text += "; delete it to start again with no placed widgets";
    return text;
}

// counted(1, "entry", "entries") gives "1 entry"; 0 or 4 take the plural, as in "0 entries".
std::string counted(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::chrono::milliseconds milliseconds(double seconds) {
    // Rounds up so a fractional time-out never shrinks to nothing: 0.0004 s becomes 1 ms, 2.5 s
    // becomes 2500 ms.
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000)));
}

std::string policyText(const json& policy) {
    std::string kind = text(policy, "kind");
    if (kind == "after") return "after " + text(policy, "date");
    // A missing or non-string kind prints "unknown"; an "after" policy also shows its date string
    // as sent.
    return kind.empty() ? "unknown" : kind;
}

}  // namespace

WidgetHost::WidgetHost(CommandLine line, std::ostream& out) : line_(std::move(line)), out_(out) {}
WidgetHost::~WidgetHost() = default;

fs::path WidgetHost::programsFolder() const {
    // An explicit --programs wins; otherwise the folder two levels above the running executable is
    // used, so /opt/x/bin/widget-host gives /opt/x.
    if (line_.programs) return *line_.programs;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw HostError("cannot find this program's own folder; give --programs DIR");
    return self.parent_path().parent_path();
}

// Checked before either program is looked for, so that a wrong --programs
// is named as what it is rather than as a missing program inside it.
fs::path WidgetHost::programPath(const std::string& name) const {
    fs::path folder = programsFolder();
    std::error_code ec;
    auto status = fs::status(folder, ec);
    // A folder that does not exist passes this check, since its status does not exist; the missing
    // program is then reported when the process is started.
    if (fs::exists(status) && !fs::is_directory(status))
        throw HostError(folder.string() + " is not a folder; --programs takes the folder holding Pellora.appex/ and "
                                          "Sundrel.appex/");
    // The name "Pellora" gives folder/Pellora.appex/Pellora.
    return folder / (name + ".appex") / name;
}

std::unique_ptr<ExtensionProcess> WidgetHost::start(const std::string& name) const {
    // Settings the programs would misread are refused before they start: a
    // zone they would take for GMT answers with the wrong day, and a clock
    // that is no instant ends them. Date::now() ends this process the same way.
    if (auto problem = platform::TimeZone::environmentSettingProblem()) throw HostError(*problem);
    (void)platform::Date::now();
    // The time-out option is given in seconds and converted here for each process.
    return std::make_unique<ExtensionProcess>(name, programPath(name), milliseconds(line_.timeoutSeconds));
}

ExtensionProcess& WidgetHost::pellora() {
    // Started on first use only, so every request in one command shares this child.
    if (!pellora_) pellora_ = start("Pellora");
    return *pellora_;
}

ExtensionProcess& WidgetHost::sundrel() {
    if (!sundrel_) sundrel_ = start("Sundrel");
    return *sundrel_;
}

void WidgetHost::run() {
    // The programs inherit the environment, so the options reach them as the variables would.
    if (line_.language) {
        // Set before any command runs, and so before either child is started; the final 1
        // overwrites a value already in the environment.
        setenv("LANGUAGE", line_.language->c_str(), 1);
        // A phone set to a language also writes its dates and numbers that
        // way; LC_ALL outranks whatever locale this shell has.
        setenv("LC_ALL", localeName(*line_.language).c_str(), 1);
    }
    if (line_.osVersion) setenv("PLATFORM_OS_VERSION", line_.osVersion->c_str(), 1);
    const std::string& c = line_.command;
    if (c == "gallery") gallery();
    else if (c == "options") options();
    else if (c == "timeline") timeline();
    else if (c == "placeholder" || c == "snapshot") oneEntry(c);
    else if (c == "render") render();
    else if (c == "draw") draw();
    else if (c == "tap") tap();
    else if (c == "add") place(true);
    else if (c == "remove") place(false);
    else if (c == "installed") installed();
    else out_ << (line_.kind.empty() ? usage() : commandHelp(line_.kind));
}

json WidgetHost::widget(bool checkFamily) {
    // Pellora is asked to describe itself on every call, and the first widget whose kind matches
    // is returned.
    json answer = pellora().request("describe");
    if (!answer.is_object() || !answer.contains("widgets") || !answer["widgets"].is_array())
        throw HostError("Pellora described its widgets in an unexpected form");
    std::string kinds;
    for (const json& widget : answer["widgets"]) {
        if (text(widget, "kind") == line_.kind) {
            if (checkFamily) {
                auto families = widget.value("supportedFamilies", json::array());
                // Families are compared as exact strings from supportedFamilies, so line_.family
                // must hold the long name such as "systemSmall".
                if (std::find(families.begin(), families.end(), line_.family) == families.end())
                    throw HostError(line_.kind + " cannot be placed in the " + shortFamily(line_.family) + " family");
            }
            return widget;
        }
        // Reached only for widgets that do not match, so when the loop ends it holds every kind in
        // gallery order for the message below.
        kinds += (kinds.empty() ? "" : ", ") + text(widget, "kind");
    }
    throw HostError("no widget of kind \"" + line_.kind + "\"; the gallery has " + kinds);
}

json WidgetHost::configuration(const json& widget) {
    std::string intent = text(widget, "intent");
    // A widget without an intent gets a null configuration and refuses --config.
    if (intent.empty()) {
        if (line_.config) throw HostError(line_.kind + " has nothing to configure");
        return nullptr;
    }
    json question = {{"intent", intent}, {"parameter", "type"}};
    if (!line_.config) {
        // Without --config, Sundrel's default for the "type" parameter is wrapped as {"type":
        // default}, or the configuration stays null when Sundrel has none.
        json chosen = sundrel().request("defaultValue", question);
        if (chosen.is_null()) return nullptr;
        return {{"type", chosen}};
    }
    json options = sundrel().request("provideOptions", question);
    std::string known;
    for (const json& section : options.value("sections", json::array()))
        for (const json& item : section.value("items", json::array())) {
            // The first item in any section whose identifier equals --config is used whole, not
            // only its identifier.
            if (text(item, "identifier") == *line_.config) return {{"type", item}};
            known += (known.empty() ? "" : ", ") + text(item, "identifier");
        }
    throw HostError("no option \"" + *line_.config + "\" for " + line_.kind + "; the options are " + known);
}

json WidgetHost::request(const json& widget) {
    // configuration() may call Sundrel, so building a request can start that program.
    return {{"kind", line_.kind}, {"family", line_.family}, {"configuration", configuration(widget)}};
}

json WidgetHost::entryAnswer(const std::string& method, const json& widget) {
    json answer = pellora().request(method, request(widget));
    if (!answer.is_object() || !answer.contains("entry") || !answer["entry"].is_object())
        throw HostError("Pellora sent a " + method + " in an unexpected form");
    return answer;
}

json WidgetHost::timelineAnswer(const json& widget) {
    json answer = pellora().request("timeline", request(widget));
    if (!answer.is_object() || !answer.contains("entries") || !answer["entries"].is_array())
        throw HostError("Pellora sent a timeline in an unexpected form");
    return answer;
}

json WidgetHost::chosenEntry(const json& timeline) const {
    const json& entries = timeline["entries"];
    // The cast turns a negative --entry into a huge size, so it is refused by the same test; with
    // 4 entries, --entry 4 reports "the timeline has 4 entries; there is no entry 4".
    if (static_cast<size_t>(line_.entry) >= entries.size())
        throw HostError("the timeline has " + counted(entries.size(), "entry", "entries") + "; there is no entry " +
                        std::to_string(line_.entry));
    return entries[static_cast<size_t>(line_.entry)];
}

void WidgetHost::gallery() {
    json answer = pellora().request("describe");
    int n = 0;
    // Unlike widget(), the answer's shape is not checked here: a missing widgets array prints
    // nothing, and a family that is no string shows as "?".
    for (const json& widget : answer.value("widgets", json::array())) {
        std::string families;
        for (const json& family : widget.value("supportedFamilies", json::array()))
            families += (families.empty() ? "" : ", ") + shortFamily(family.is_string() ? family.get<std::string>() : "?");
        out_ << ++n << ". " << text(widget, "kind") << " \u2014 " << text(widget, "displayName") << "\n"
             << "   " << text(widget, "description") << "\n"
             << "   families: " << families;
        if (std::string intent = text(widget, "intent"); !intent.empty()) out_ << "; configurable (" << intent << ")";
        out_ << "\n";
    }
}

void WidgetHost::options() {
    json described = widget(false);
    std::string intent = text(described, "intent");
    if (intent.empty()) throw HostError(line_.kind + " has nothing to configure");
    json question = {{"intent", intent}, {"parameter", "type"}};
    json options = sundrel().request("provideOptions", question);
    // Marked as default below only when this answer is an object whose identifier equals an
    // item's.
    json chosen = sundrel().request("defaultValue", question);
    out_ << line_.kind << " (" << intent << "), parameter \"type\":\n";
    for (const json& section : options.value("sections", json::array())) {
        if (std::string title = text(section, "title"); !title.empty()) out_ << " " << title << ":\n";
        for (const json& item : section.value("items", json::array())) {
            std::string id = text(item, "identifier");
            // Pads identifiers to a 14-character column with at least one space: "slice" gets 9
            // spaces, a 20-character identifier gets 1.
            out_ << "  " << id << std::string(id.size() < 14 ? 14 - id.size() : 1, ' ') << text(item, "displayString");
            if (chosen.is_object() && text(chosen, "identifier") == id) out_ << "  (default)";
            out_ << "\n";
        }
    }
}

void WidgetHost::timeline() {
    json answer = timelineAnswer(widget(true));
    if (line_.json) {
        // Prints Pellora's whole result, including members the plain listing leaves out.
        out_ << answer.dump(2) << "\n";
        return;
    }
    const json& entries = answer["entries"];
    out_ << line_.kind << ", " << shortFamily(line_.family) << ": " << counted(entries.size(), "entry", "entries")
         << ", reload " << policyText(answer.value("policy", json()))
         << "\n";
    // A minute-by-minute timeline would fill the screen: the first entries
    // and the last tell how it goes on.
    constexpr size_t kHead = 3;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Elides only when there are 6 or more entries and --all is absent: with 10 entries, #0 to
        // #2 print, then "… 6 more", then #9; with 5 all print.
        if (!line_.all && i == kHead && entries.size() > kHead + 2) {
            out_ << "  \u2026 " << entries.size() - kHead - 1 << " more (--all lists them)\n";
            // Jumps to the last index, which is printed below before the loop's increment ends it.
            i = entries.size() - 1;
        }
        printEntry(i, entries[i]);
    }
}

// The index is passed in rather than read from the entry, so a placeholder or snapshot prints as
// #0.
void WidgetHost::printEntry(size_t index, const json& entry) {
    auto tree = treeOf(entry);
    std::vector<std::string> texts;
    collectTexts(tree.root, texts);
    out_ << "  #" << index << " " << text(entry, "date") << "  ";
    for (size_t t = 0; t < texts.size(); ++t) out_ << (t ? " | " : "") << oneLine(texts[t]);
    if (tree.widgetURL) out_ << "  \u2192 " << tree.widgetURL->absoluteString();
    out_ << "\n";
}

void WidgetHost::oneEntry(const std::string& method) {
    json answer = entryAnswer(method, widget(true));
    // --out takes precedence over --json, which takes precedence over the plain listing.
    if (line_.out) {
        drawEntry(answer["entry"], *line_.out);
    } else if (line_.json) {
        out_ << answer.dump(2) << "\n";
    } else {
        out_ << line_.kind << ", " << shortFamily(line_.family) << ": " << method << "\n";
        printEntry(0, answer["entry"]);
    }
}

void WidgetHost::render() {
    if (line_.family != "all") {
        // A single family draws the chosen timeline entry to --out as given.
        drawEntry(chosenEntry(timelineAnswer(widget(true))), *line_.out);
        return;
    }
    // Described without the family test, since "all" names no family.
    json described = widget(false);
    const fs::path& out = *line_.out;
    for (const json& family : described.value("supportedFamilies", json::array())) {
        // Overwritten because request() reads line_.family; after the loop it holds the last
        // family drawn.
        line_.family = family.is_string() ? family.get<std::string>() : "";
        // Each family gets its own file: --out card.png gives card-small.png, card-medium.png and
        // card-large.png.
        fs::path file = out.parent_path() / (out.stem().string() + "-" + shortFamily(line_.family) + out.extension().string());
        drawEntry(chosenEntry(timelineAnswer(described)), file);
    }
}

// A saved answer may be a whole answer line, its result, a timeline's,
// placeholder's or snapshot's result, one entry or one view tree.
void WidgetHost::draw() {
    std::error_code ec;
    // Here line_.kind holds the saved file's path; a folder is refused by name before it is
    // opened.
    if (fs::is_directory(line_.kind, ec)) throw HostError(line_.kind + " is a folder, not a saved answer");
    std::ifstream in(line_.kind, std::ios::binary);
    if (!in) throw HostError(line_.kind + ": " + std::system_category().message(errno));
    // With exceptions turned off, bad JSON yields a discarded value instead of throwing.
    json saved = json::parse(in, nullptr, false);
    if (saved.is_discarded() || !saved.is_object()) throw HostError(line_.kind + " holds no JSON object");
    if (saved.contains("error")) throw HostError(line_.kind + " holds an error answer: " + saved["error"].dump());
    // Unwraps a whole answer line to its result, so the tests below see the same shapes either
    // way.
    if (saved.contains("result")) saved = saved["result"];
    json entry;
    // Tested in this order: a timeline takes the --entry index, and an object with only "root" is
    // a bare view tree wrapped as an entry.
    if (saved.contains("entries") && saved["entries"].is_array()) entry = chosenEntry(saved);
    else if (saved.contains("entry")) entry = saved["entry"];
    else if (saved.contains("view")) entry = saved;
    else if (saved.contains("root")) entry = {{"view", saved}};
    else throw HostError(line_.kind + " holds no Pellora answer, entry or view tree");
    drawEntry(entry, *line_.out);
}

void WidgetHost::drawEntry(const json& entry, const fs::path& out) {
    auto tree = treeOf(entry);
    platform::view::RenderOptions options;
    options.scale = line_.scale;
    options.appearance = line_.dark ? platform::Appearance::dark : platform::Appearance::light;
    // Images and the font map come from the widget program's bundle, not ours.
    options.bundle = platform::Bundle::bundleWithPath(programsFolder() / "Pellora.appex");
    platform::view::Renderer renderer(options);
    std::string error;
    auto type = pictureType(out);
    if (!type) throw HostError("--out must name a .png or .svg file");
    bool written = *type == PictureType::png ? renderer.writePNG(tree, out, error) : renderer.writeSVG(tree, out, error);
    if (!written) throw HostError(error);
    // The size reported is points times scale, rounded: a 170×170 point widget at scale 2 is
    // written as 340×340 px.
    out_ << "wrote " << out.string() << " (" << std::lround(tree.size.width * line_.scale) << "\u00D7"
         << std::lround(tree.size.height * line_.scale) << " px)\n";
}

void WidgetHost::tap() {
    auto tree = treeOf(chosenEntry(timelineAnswer(widget(true))));
    auto [x, y] = *line_.at;
    // Coordinates are in points, and the edges count as inside: x equal to the width is accepted.
    if (x < 0 || y < 0 || x > tree.size.width || y > tree.size.height) {
        std::ostringstream message;
        message << "a tap at " << x << "," << y << " is outside the widget, which is " << tree.size.width << "\u00D7"
                << tree.size.height << " points";
        throw HostError(message.str());
    }
    // As on the phone, a small widget opens its widget URL wherever it is tapped.
    auto links = line_.family == "systemSmall" ? platform::view::LinkTaps::ignored : platform::view::LinkTaps::followed;
    auto url = platform::view::urlForTap(tree, {x, y}, links);
    // Where no link is met the phone still opens the host app, only without a deep link.
    if (!url) out_ << "opens the host app without a deep link (no link at " << x << "," << y << " and no widget URL)\n";
    else out_ << url->absoluteString() << "\n";
}

void WidgetHost::place(bool add) {
    // Called only for its checks that the kind exists and supports the family; the answer is not
    // used.
    widget(true);
    platform::WidgetInfo info{line_.kind, *platform::widgetFamilyNamed(line_.family)};
    platform::WidgetHostFileBackend backend;
    platform::Error error;
    bool written = backend.updateInstalledWidgets(
        [&](std::vector<platform::WidgetInfo>& widgets) {
            if (add) {
                // Adding places another copy even when an equal widget is already placed.
                widgets.push_back(info);
                return;
            }
            // Removing takes out only the first placed widget equal in kind and family.
            auto it = std::find(widgets.begin(), widgets.end(), info);
            if (it == widgets.end())
                throw HostError("no " + line_.kind + " is placed in the " + shortFamily(line_.family) + " family");
            widgets.erase(it);
        },
        &error);
    if (!written) throw HostError(stateFileProblem(error));
    // Reads the state back and prints the whole list after the change.
    installed();
}

void WidgetHost::installed() {
    platform::WidgetHostFileBackend backend;
    auto current = backend.currentConfigurations();
    // currentConfigurations gives either an Error or the placed widgets, never both.
    if (auto* error = std::get_if<platform::Error>(&current)) throw HostError(stateFileProblem(*error));
    const auto& widgets = std::get<std::vector<platform::WidgetInfo>>(current);
    out_ << counted(widgets.size(), "widget", "widgets") << " placed\n";
    for (const auto& widget : widgets)
        out_ << "  " << widget.kind << ", " << shortFamily(platform::debugDescription(widget.family)) << "\n";
}

}  // namespace vimo::host

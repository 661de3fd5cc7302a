#pragma once

#include "tools/widget-host/CommandLine.h"
#include "tools/widget-host/ExtensionProcess.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iosfwd>
#include <memory>

namespace vimo::host {

// Runs one command of the widget host against the extension programs, which
// it starts when the command first needs them.
class WidgetHost {
public:
    WidgetHost(CommandLine line, std::ostream& out);
    ~WidgetHost();

    // Throws HostError for anything the user must be told about.
    void run();

private:
    // Throws HostError for a TZ the programs cannot honour; ends the process,
    // as they would, for a PLATFORM_CLOCK that is no instant.
    std::unique_ptr<ExtensionProcess> start(const std::string& name) const;
    ExtensionProcess& pellora();
    ExtensionProcess& sundrel();
    std::filesystem::path programsFolder() const;
    std::filesystem::path programPath(const std::string& name) const;

    // The widget's entry in the gallery; HostError for a kind Pellora lacks
    // or a family the widget does not support.
    nlohmann::json widget(bool checkFamily);
    // The configuration member of a request: the --config option, else the
    // default Sundrel gives, as a host does when a widget is placed.
    nlohmann::json configuration(const nlohmann::json& widget);
    nlohmann::json request(const nlohmann::json& widget);
    nlohmann::json timelineAnswer(const nlohmann::json& widget);
    // The placeholder's or the snapshot's one entry.
    nlohmann::json entryAnswer(const std::string& method, const nlohmann::json& widget);
    nlohmann::json chosenEntry(const nlohmann::json& timeline) const;

    void printEntry(size_t index, const nlohmann::json& entry);
    // Draws one entry's view to --out (or `out`).
    void drawEntry(const nlohmann::json& entry, const std::filesystem::path& out);

    void gallery();
    void options();
    void timeline();
    void oneEntry(const std::string& method);
    void render();
    void draw();
    void tap();
    void place(bool add);
    void installed();

    CommandLine line_;
    std::ostream& out_;
    std::unique_ptr<ExtensionProcess> pellora_;
    std::unique_ptr<ExtensionProcess> sundrel_;
};

}  // namespace vimo::host

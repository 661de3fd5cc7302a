#pragma once

#include "WidgetCenterBackend.h"
#include "platform/foundation/Date.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// The widget host keeps its state in `<containers root>/.widget-host/`:
//
//   installed.json  the placed widgets, written by the host:
//                   [{"kind": "FourCirclesWidget", "family": "systemSmall"}, …]
//   reloads.json    the reload requests, written here:
//                   {"reloadCount": 3, "lastReloadDate": "2026-03-05T08:30:00Z"}
//
// A missing installed.json means no widgets are placed; one that cannot be
// read or is not in this form is an error of the listing. Both files are
// replaced whole (written beside and renamed), so a reader never sees a part,
// and each read-modify-write holds a lock on the folder, so that processes
// updating them at once do not lose each other's changes.
class WidgetHostFileBackend : public WidgetCenterBackend {
public:
    static constexpr const char* kFolderName = ".widget-host";
    static constexpr const char* kInstalledFileName = "installed.json";
    static constexpr const char* kReloadsFileName = "reloads.json";
    static constexpr const char* kErrorDomain = Error::kCocoaDomain;
    // The phone's code for a file that is not in the expected form.
    static constexpr int kFileReadCorruptFile = 259;

    struct ReloadRecord {
        int64_t reloadCount = 0;
        std::optional<Date> lastReloadDate;
    };

    // Without a root, the app-group containers root is looked up at each use,
    // as the file manager resolves it.
    explicit WidgetHostFileBackend(std::optional<std::filesystem::path> containersRoot = std::nullopt);

    // None when no containers root can be found.
    std::optional<std::filesystem::path> stateFolder() const;

    // Adds one to the count and stamps the platform clock's time. A record
    // that is not in the expected form starts again from zero; a failed write
    // goes to the system log, since the request has no way to fail.
    void reloadAllTimelines() override;
    CurrentConfigurationsResult currentConfigurations() override;

    // For the widget host: what reloadAllTimelines left (zero when nothing did).
    ReloadRecord reloadRecord() const;
    // For the widget host: replaces the list of placed widgets.
    bool writeInstalledWidgets(const std::vector<WidgetInfo>& widgets, Error* error = nullptr) const;
    // For the widget host: reads the placed widgets, lets `change` edit them and
    // writes them back, all under the folder's lock. A list that cannot be read
    // is the error; an exception from `change` leaves the file as it was.
    bool updateInstalledWidgets(const std::function<void(std::vector<WidgetInfo>&)>& change, Error* error = nullptr);

private:
    std::optional<std::filesystem::path> containersRoot_;
};

}  // namespace platform

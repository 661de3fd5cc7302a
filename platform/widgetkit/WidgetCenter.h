#pragma once

#include "WidgetCenterBackend.h"
#include "platform/foundation/Dispatch.h"

#include <functional>
#include <memory>

namespace platform {

// The app's link to the widget host: asks it to reload this app's widgets and
// lists the widgets the user has placed.
class WidgetCenter {
public:
    using CurrentConfigurationsCompletion = std::function<void(const CurrentConfigurationsResult& result)>;

    // The process-wide instance, created on first use and never freed.
    static std::shared_ptr<WidgetCenter> shared();

    // Records the request with the widget host before it returns; the host
    // asks the widgets for new timelines when it next looks.
    void reloadAllTimelines();

    // Answers later, on the widget centre's own thread (never the caller's),
    // as the phone does; the completion runs exactly once. Answers come in the
    // order the questions were asked.
    void getCurrentConfigurations(CurrentConfigurationsCompletion completion);

    // Replaces the backend of every widget centre; nullptr goes back to the
    // widget host's state folder.
    static void setBackendForTesting(std::shared_ptr<WidgetCenterBackend> backend);

    WidgetCenter(const WidgetCenter&) = delete;
    WidgetCenter& operator=(const WidgetCenter&) = delete;

private:
    WidgetCenter();
    static std::shared_ptr<WidgetCenterBackend> backend();

    SerialQueue queue_;
};

}  // namespace platform

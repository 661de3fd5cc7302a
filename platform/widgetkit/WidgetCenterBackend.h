#pragma once

#include "WidgetInfo.h"
#include "platform/foundation/Error.h"

#include <variant>
#include <vector>

namespace platform {

// The installed widgets, or why they could not be listed.
using CurrentConfigurationsResult = std::variant<std::vector<WidgetInfo>, Error>;

// Where the widget centre takes its answers from: the widget host's state
// folder in the programs, a fake in tests. Called on the widget centre's
// thread and on the callers' threads, so implementations must be thread-safe.
class WidgetCenterBackend {
public:
    virtual ~WidgetCenterBackend() = default;
    virtual void reloadAllTimelines() = 0;
    virtual CurrentConfigurationsResult currentConfigurations() = 0;
};

}  // namespace platform

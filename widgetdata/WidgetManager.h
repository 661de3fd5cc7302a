#pragma once

#include "platform/foundation/Error.h"
#include "platform/intentkit/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
struct ClassDescription;
}

namespace vimo {

// What the host app asks the widget host about this app's widgets: reload
// them, and which of them the user has placed.
class WidgetManager : public platform::Object {
public:
    static constexpr const char* kClassName = "WidgetManager";

    // One entry per placed widget: {report name: family}, such as
    // {"Widget14FourCircles": "systemSmall"}.
    using ConfigurationInfo = std::vector<std::map<std::string, std::string>>;
    using SuccessBlock = std::function<void(const ConfigurationInfo& info)>;
    using FailureBlock = std::function<void(const platform::Error& error)>;

    static std::shared_ptr<WidgetManager> shared();
    static std::shared_ptr<WidgetManager> init() { return std::make_shared<WidgetManager>(); }
    std::string className() const override { return kClassName; }
    // "shared" and "reloadAllTimelines" by name; the report takes blocks,
    // which a message by name cannot carry.
    static void describeMessages(platform::ClassDescription& description);

    void reloadAllTimelines();

    // Calls exactly one of the blocks, on the widget centre's thread. Widgets
    // of kinds outside this app's bundle are left out, and two placed widgets
    // of the same kind and family make one entry. An empty block is skipped.
    void getWidgetConfigurationInfoWithSuccess(SuccessBlock success, FailureBlock failure);
};

}  // namespace vimo

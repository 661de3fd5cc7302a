/*
 * Reports this app's widgets to the host app and passes reload requests to the widget centre.
 * shared() builds one manager on its first call through a once flag, and describeMessages exposes
 * that manager and the reload by name. The configuration query hands the widget centre's result to
 * report(). report() maps each widget's kind to its fixed report name, drops unknown kinds and
 * repeated kind-family pairs, and passes the list to the success block; an error goes to the
 * failure block instead.
 */
#include "WidgetManager.h"

#include "platform/foundation/Dispatch.h"
#include "platform/intentkit/ClassRegistry.h"
#include "platform/widgetkit/WidgetCenter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace vimo {
namespace {

// The names the host app reports the widgets under; part of its analytics,
// so they never change with the kinds' display names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kReportNames{{
    {"FourCirclesWidget", "Widget14FourCircles"},
    {"OneCircleWidget", "Widget14OneCircle"},
    {"WaterWidget", "Widget14Water"},
    {"FastingWidget", "Widget14Fasting"},
    {"Food Widget", "Widget14Meals"},
}};

// Linear search over the five pairs with an exact comparison, so "Food Widget" matches only with
// its space as written.
std::optional<std::string_view> reportName(std::string_view kind) {
    for (const auto& [candidate, name] : kReportNames) {
        if (candidate == kind) return name;
    }
    return std::nullopt;
}

WidgetManager::ConfigurationInfo report(const std::vector<platform::WidgetInfo>& widgets) {
    WidgetManager::ConfigurationInfo info;
    for (const auto& widget : widgets) {
        auto name = reportName(widget.kind);
        if (!name) continue;
        std::map<std::string, std::string> entry{{std::string(*name), platform::debugDescription(widget.family)}};
        // find compares whole maps, so two small four-circle widgets make one entry while a small
        // and a medium one make two; entries keep the order of first appearance.
        if (std::find(info.begin(), info.end(), entry) == info.end()) info.push_back(std::move(entry));
    }
    return info;
}

}  // namespace

std::shared_ptr<WidgetManager> WidgetManager::shared() {
    static platform::OnceFlag once;
    static std::shared_ptr<WidgetManager> manager;
    // Later calls skip the lambda and return the manager that init() made on the first call.
    platform::dispatchOnce(once, [] { manager = init(); });
    return manager;
}

void WidgetManager::describeMessages(platform::ClassDescription& description) {
    platform::MessageTable<WidgetManager>(description)
        .classObject("shared", shared)
        .operation("reloadAllTimelines", &WidgetManager::reloadAllTimelines);
}

void WidgetManager::reloadAllTimelines() { platform::WidgetCenter::shared()->reloadAllTimelines(); }

void WidgetManager::getWidgetConfigurationInfoWithSuccess(SuccessBlock success, FailureBlock failure) {
    platform::WidgetCenter::shared()->getCurrentConfigurations(
        [success = std::move(success), failure = std::move(failure)](const platform::CurrentConfigurationsResult& result) {
            if (const auto* error = std::get_if<platform::Error>(&result)) {
                if (failure) failure(*error);
                return;
            }
            // Reached only when the result holds no error, so the variant holds the widget list
            // here.
            if (success) success(report(std::get<std::vector<platform::WidgetInfo>>(result)));
        });
}

}  // namespace vimo

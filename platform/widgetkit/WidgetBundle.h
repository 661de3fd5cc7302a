#pragma once

#include "WidgetConfiguration.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

// The widgets of one extension program, in the order the gallery lists them.
class WidgetBundle {
public:
    WidgetBundle() = default;
    WidgetBundle(std::vector<WidgetConfiguration> widgets) : widgets_(std::move(widgets)) {}

    const std::vector<WidgetConfiguration>& widgets() const { return widgets_; }
    // The widget of exactly that kind; nullptr when the bundle has none.
    const WidgetConfiguration* widget(std::string_view kind) const;

private:
    std::vector<WidgetConfiguration> widgets_;
};

// Reads a bundle's widgets. It is read anew for every request, so that the
// texts of the widgets follow the user's language while the program runs.
using WidgetBundleBody = std::function<WidgetBundle()>;

// The entry of a widget extension: registers the bundle's widget requests on
// the extension runtime, then serves them through NSExtensionMain. Returns
// the process's exit status.
int widgetBundleMain(WidgetBundleBody body, int argc, char* argv[]);

// The same for a bundle type: one is made for the life of the process and
// its body() read for every request.
template <class Bundle>
    requires requires(const Bundle& bundle) {
        { bundle.body() } -> std::convertible_to<WidgetBundle>;
    }
int widgetBundleMain(int argc, char* argv[]) {
    auto bundle = std::make_shared<const Bundle>();
    return widgetBundleMain([bundle] { return WidgetBundle(bundle->body()); }, argc, argv);
}

}  // namespace platform

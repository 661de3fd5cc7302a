/*
 * Looks up a bundle's widget by kind and starts a widget extension process.
 */
#include "WidgetBundle.h"

#include "ExtensionMain.h"
#include "WidgetRequests.h"

namespace platform {

const WidgetConfiguration* WidgetBundle::widget(std::string_view kind) const {
    // Returns the first match, so a duplicated kind only ever finds its first widget.
    for (const auto& widget : widgets_)
        if (widget.kind() == kind) return &widget;
    return nullptr;
}

int widgetBundleMain(WidgetBundleBody body, int argc, char* argv[]) {
    // The requests are registered before NSExtensionMain takes over the process.
    registerWidgetRequests(ExtensionRuntime::shared().dispatcher(), std::move(body));
    return NSExtensionMain(argc, argv);
}

}  // namespace platform

// Pellora, the widget extension: serves the timelines of its five widgets
// through the extension runtime.
#include "WidgetBundle.h"
#include "intents/IntentClasses.h"
#include "widgetdata/HostAppClasses.h"

int main(int argc, char* argv[]) {
    // The one-circle and food widgets read their configurations as these intents.
    vimo::registerIntentClasses();
    // Exported by name for the host app, which reaches them by message.
    vimo::registerHostAppClasses();
    return platform::widgetBundleMain<vimo::VimoWidgets>(argc, argv);
}

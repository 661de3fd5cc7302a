// Sundrel, the intents extension: answers the widget-configuration questions
// through the extension runtime, with IntentHandler as its principal class.
#include "intents/IntentClasses.h"
#include "platform/intentkit/ClassRegistry.h"
#include "widgetdata/WidgetManager.h"
#include "platform/widgetkit/ExtensionMain.h"

int main(int argc, char* argv[]) {
    vimo::registerIntentClasses();
    // Exported by name for the host app, which reaches it by message.
    platform::ClassRegistry::registerClass<vimo::WidgetManager>();
    return platform::NSExtensionMain(argc, argv);
}

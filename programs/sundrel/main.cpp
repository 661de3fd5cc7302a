// Sundrel, the intents extension: answers the widget-configuration questions
// through the extension runtime, with IntentHandler as its principal class.
#include "intents/IntentClasses.h"
#include "widgetdata/HostAppClasses.h"
#include "platform/widgetkit/ExtensionMain.h"

int main(int argc, char* argv[]) {
    vimo::registerIntentClasses();
    // Exported by name for the host app, which reaches them by message.
    vimo::registerHostAppClasses();
    return platform::NSExtensionMain(argc, argv);
}

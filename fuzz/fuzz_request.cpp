// One request line through Sundrel's dispatcher, with its bundle, principal
// class and app group as the program has them: whatever the line holds, the
// answer is one line of JSON with the request's id and a result or an error.
#include "AnswerCheck.h"

#include "intents/IntentClasses.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/widgetkit/ExtensionMain.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The user's language in the group's defaults, so that option names go
// through the app-language lookup as they do on a configured device.
void writeGroupDefaults(const fs::path& containers) {
    const std::string group = "group.com.vimo.widgets";
    fs::path preferences = containers / group / "Library/Preferences";
    vimo::fuzz::makeFolders(preferences);
    vimo::fuzz::writePropertyList(preferences / (group + ".plist"),
                                  platform::Value(platform::Dictionary{{"user_language_code", "ru"}}));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vimo::fuzz::silenceSystemLog();
    const fs::path folder = vimo::fuzz::scratchFolder("fuzz_request");
    vimo::fuzz::assembleBundle(folder / "Sundrel.appex", {"shared", "sundrel"});
    writeGroupDefaults(folder / "containers");
    setenv("APP_GROUP_CONTAINERS", (folder / "containers").c_str(), 1);
    platform::Bundle::setMainBundlePathForTesting(folder / "Sundrel.appex");

    vimo::registerIntentClasses();
    if (!platform::ExtensionRuntime::shared().loadPrincipal(platform::Bundle::mainBundle()->infoDictionary()))
        vimo::fuzz::fail("the principal class does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto line = vimo::fuzz::text(data, size);
    line = line.substr(0, line.find('\n'));  // the runtime reads line by line
    vimo::fuzz::checkAnswer(line, platform::ExtensionRuntime::shared().dispatcher().answer(line));
    return 0;
}

// One request line through Sundrel's dispatcher, with its bundle, principal
// class and app group as the program has them: whatever the line holds, the
// answer is one line of JSON with the request's id and a result or an error.
#include "FuzzSupport.h"

#include "intents/IntentClasses.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/widgetkit/ExtensionMain.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

fs::path gFolder;

void assembleBundle(const fs::path& bundle) {
    const fs::path resources = fs::path(VIMO_SOURCE_DIR) / "resources";
    for (const char* part : {"shared", "sundrel"})
        fs::copy(resources / part, bundle, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The user's language in the group's defaults, so that option names go
// through the app-language lookup as they do on a configured device.
void writeGroupDefaults(const fs::path& containers) {
    const std::string group = "group.com.vimo.widgets";
    fs::path preferences = containers / group / "Library/Preferences";
    fs::create_directories(preferences);
    platform::Dictionary values{{"user_language_code", "ru"}};
    if (!platform::PropertyList::writeFile(preferences / (group + ".plist"), values))
        vimo::fuzz::fail("the group defaults cannot be written");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vimo::fuzz::silenceSystemLog();
    char folder[] = "/tmp/fuzz_request.XXXXXX";
    if (!mkdtemp(folder)) vimo::fuzz::fail("no temporary folder");
    gFolder = folder;
    std::atexit([] { fs::remove_all(gFolder); });

    assembleBundle(gFolder / "Sundrel.appex");
    writeGroupDefaults(gFolder / "containers");
    setenv("APP_GROUP_CONTAINERS", (gFolder / "containers").c_str(), 1);
    platform::Bundle::setMainBundlePathForTesting(gFolder / "Sundrel.appex");

    vimo::registerIntentClasses();
    if (!platform::ExtensionRuntime::shared().loadPrincipal(platform::Bundle::mainBundle()->infoDictionary()))
        vimo::fuzz::fail("the principal class does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto line = vimo::fuzz::text(data, size);
    line = line.substr(0, line.find('\n'));  // the runtime reads line by line
    std::string answer = platform::ExtensionRuntime::shared().dispatcher().answer(line);

    if (answer.find('\n') != std::string::npos) vimo::fuzz::fail("an answer spans more than one line");
    auto json = nlohmann::json::parse(answer, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object() || !json.contains("id")) vimo::fuzz::fail("an answer is no object with an id");
    if (json.contains("result") == json.contains("error")) vimo::fuzz::fail("an answer needs a result or an error");

    // An id nested too deeply is refused, not echoed.
    bool refusedId = json["id"].is_null() && json.contains("error") && json["error"]["code"] == "invalidField";
    auto request = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (request.is_object() && request.contains("id") && !refusedId && json["id"] != request["id"])
        vimo::fuzz::fail("an answer does not echo the request's id");
    return 0;
}

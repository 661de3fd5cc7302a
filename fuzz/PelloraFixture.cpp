/*
 * Builds a Pellora extension runtime once per process, in a scratch folder, and checks each answer
 * it gives to a request line. setUp fixes the clock, time zone and language, assembles the bundle
 * from three resource folders, and writes the sample container. It then registers the intent
 * classes and widget requests and loads the principal class; any failure aborts through fail.
 * pellora() keeps the fixture in a function-local static, so the first answerPelloraRequest runs
 * the set-up. Each call then dispatches the line, checks the answer's envelope and every returned
 * entry's view, and waits for detached threads before returning.
 */
#include "PelloraFixture.h"

#include "AnswerCheck.h"

#include "intents/IntentClasses.h"
#include "platform/foundation/Bundle.h"
#include "platform/viewkit/RenderTree.h"
#include "platform/widgetkit/ExtensionMain.h"
#include "platform/widgetkit/WidgetRequests.h"
#include "programs/pellora/WidgetBundle.h"
#include "tools/sample-data/SampleContainer.h"

#include <stdexcept>

namespace vimo::fuzz {
namespace {

namespace fs = std::filesystem;

PelloraFixture setUp() {
    silenceSystemLog();
    // The device, read on first use.
    setenv("PLATFORM_CLOCK", "2026-03-05T09:30:00Z", 1);
    setenv("TZ", "Europe/Berlin", 1);
    setenv("LANGUAGE", "en", 1);

    PelloraFixture fixture;
    const fs::path folder = scratchFolder("pellora");
    fixture.bundle = folder / "Pellora.appex";
    assembleBundle(fixture.bundle, {"shared", "model", "pellora"});
    // Points app-group lookups at the containers folder inside the scratch folder, the same folder
    // the sample container is written into below.
    setenv("APP_GROUP_CONTAINERS", (folder / "containers").c_str(), 1);
    platform::Bundle::setMainBundlePathForTesting(fixture.bundle);
    try {
        // Written again when interrupted: it replaces a container it wrote.
        fixture.container =
            uninterrupted([&] { return sample::writeSampleContainer(fixture.bundle, folder / "containers"); });
    } catch (const std::exception& error) {
        // An exception would otherwise escape the static initialiser in pellora(); fail turns it
        // into an abort that the fuzzer records.
        fail(error.what());
    }

    registerIntentClasses();
    auto& runtime = platform::ExtensionRuntime::shared();
    platform::registerWidgetRequests(runtime.dispatcher(), [] { return VimoWidgets().body(); });
    // Reads the main bundle's info dictionary, so it relies on the bundle path set above.
    if (!runtime.loadPrincipal(platform::Bundle::mainBundle()->infoDictionary()))
        fail("the principal class does not load");
    return fixture;
}

void checkView(const nlohmann::json& entry) {
    std::string error;
    // An entry with no view hands over a null JSON value, so such an entry fails the input unless
    // null reads as a render tree.
    if (!platform::view::renderTreeFromJson(entry.value("view", nlohmann::json()), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        fail("Pellora sends a view that the widget host cannot read");
    }
}

}  // namespace

const PelloraFixture& pellora() {
    // Function-local static: set-up runs on the first call only, and later calls reuse the same
    // runtime and container.
    static const PelloraFixture fixture = setUp();
    return fixture;
}

std::string answerPelloraRequest(std::string_view line) {
    // Called only so that set-up has happened before the dispatcher is used.
    pellora();
    std::string answer = platform::ExtensionRuntime::shared().dispatcher().answer(line);
    auto json = checkAnswer(line, answer);
    // Views are checked only for a result that is an object; an error answer or a non-object
    // result skips them.
    if (const auto* result = json.contains("result") ? &json["result"] : nullptr; result && result->is_object()) {
        if (result->contains("entry")) checkView((*result)["entry"]);
        if (result->contains("entries"))
            for (const auto& entry : (*result)["entries"]) checkView(entry);
    }
    endInput();
    return answer;
}

}  // namespace vimo::fuzz

/*
 * Starts an extension program. The shared runtime reads the principal class name from the bundle's
 * information dictionary and makes it through the class registry. When the principal provides
 * intent handlers, the runtime registers the intent questions on its dispatcher. NSExtensionMain
 * then serves standard input until it ends. Loading has to come before serving, because the
 * dispatcher knows the questions only once the principal exists.
 */
#include "ExtensionMain.h"

#include "IntentRequests.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/StandardOutput.h"
#include "platform/foundation/SystemLog.h"
#include "platform/intentkit/ClassRegistry.h"
#include "platform/intentkit/INExtension.h"

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace platform {
namespace {

// Null when the key is absent; otherwise whatever the value's dictionary() gives.
const Dictionary* dictionaryMember(const Dictionary& dictionary, const std::string& key) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : it->second.dictionary();
}

// Items whose string() is null are skipped, and a null value gives an empty list.
std::vector<std::string> stringsIn(const Value* value) {
    std::vector<std::string> strings;
    if (const auto* array = value ? value->array() : nullptr)
        for (const auto& item : *array)
            if (const auto* s = item.string()) strings.push_back(*s);
    return strings;
}

}  // namespace

ExtensionRuntime& ExtensionRuntime::shared() {
    static auto* runtime = new ExtensionRuntime;  // lives as long as the process
    return *runtime;
}

bool ExtensionRuntime::loadPrincipal(const Dictionary& infoDictionary) {
    const auto* extension = dictionaryMember(infoDictionary, "NSExtension");
    const Value* className = nullptr;
    if (extension) {
        auto it = extension->find("NSExtensionPrincipalClass");
        if (it != extension->end()) className = &it->second;
    }
    // With no NSExtension entry or no principal key, loading succeeds with no principal and no
    // questions registered.
    if (!className) return true;
    if (!className->string()) {
        SystemLog::write("NSExtensionPrincipalClass is not a class name");
        return false;
    }
    principal_ = ClassRegistry::instantiate(*className->string());
    if (!principal_) {
        SystemLog::write("Unable to find NSExtensionPrincipalClass (" + *className->string() + ") in the extension");
        return false;
    }
    // Only a principal that provides intent handlers adds methods; any other principal is kept but
    // registers nothing.
    if (auto provider = std::dynamic_pointer_cast<INIntentHandlerProviding>(principal_)) {
        const auto* attributes = dictionaryMember(*extension, "NSExtensionAttributes");
        const Value* supported = nullptr;
        if (attributes) {
            auto it = attributes->find("IntentsSupported");
            if (it != attributes->end()) supported = &it->second;
        }
        // Without IntentsSupported the list is empty, which lets every intent be answered.
        registerIntentRequests(dispatcher_, provider, stringsIn(supported));
    }
    return true;
}

// serve gives false when an answer could not be written, and that becomes exit status 1.
int ExtensionRuntime::run(std::istream& in, std::ostream& out) { return dispatcher_.serve(in, out) ? 0 : 1; }

int NSExtensionMain(int, char*[]) {
    auto& runtime = ExtensionRuntime::shared();
    auto bundle = Bundle::mainBundle();
    // A missing main bundle reads as an empty dictionary, which loads with no principal.
    if (!runtime.loadPrincipal(bundle ? bundle->infoDictionary() : Dictionary{})) return 1;
    (void)Date::now();  // a malformed PLATFORM_CLOCK ends the program here, before any answer
    std::ios::sync_with_stdio(false);
    // A host that stops reading shows as a failed write, which ends the loop
    // with a log line, instead of ending the program unseen.
    std::signal(SIGPIPE, SIG_IGN);
    // Standard output is written through this descriptor buffer, so a write error can be read from
    // it after the loop ends.
    DescriptorOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    int status = runtime.run(std::cin, out);
    // The write error is logged once, after serving has stopped.
    if (output.error() != 0) SystemLog::write(describeWriteFailure("standard output", output.error()));
    return status;
}

}  // namespace platform

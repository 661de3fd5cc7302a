// The widget host's state files as another program or a damaged disk leaves
// them: the placed widgets and the reload record are read, a reload is
// counted and the placed widgets are rewritten over whatever they held.
#include "FuzzSupport.h"

#include "platform/widgetkit/WidgetHostFileBackend.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <limits>

namespace {

namespace fs = std::filesystem;
using platform::WidgetHostFileBackend;
using platform::WidgetInfo;

// Set once in LLVMFuzzerInitialize; each input builds its backend on it.
fs::path gRoot;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vimo::fuzz::silenceSystemLog();
    gRoot = vimo::fuzz::scratchFolder("fuzz_host_state");
    // Made once, so that each input's writeFile has a folder to create its files in.
    vimo::fuzz::makeFolders(gRoot / WidgetHostFileBackend::kFolderName);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const fs::path folder = gRoot / WidgetHostFileBackend::kFolderName;
    // A random-length string fills the installed-widgets file and all remaining bytes fill the
    // reload record, so one input shapes both files.
    vimo::fuzz::writeFile(folder / WidgetHostFileBackend::kInstalledFileName, input.ConsumeRandomLengthString());
    vimo::fuzz::writeFile(folder / WidgetHostFileBackend::kReloadsFileName,
                          input.ConsumeBytesAsString(input.remaining_bytes()));

    // Built anew for each input, after both files hold this input's bytes.
    WidgetHostFileBackend backend(gRoot);
    const auto before = backend.reloadRecord();
    backend.reloadAllTimelines();
    const auto after = backend.reloadRecord();
    // The count saturates: a record at the int64 maximum must stay there, and any other count,
    // such as -5, must rise by exactly one, to -4.
    const int64_t expected = before.reloadCount == std::numeric_limits<int64_t>::max() ? before.reloadCount
                                                                                       : before.reloadCount + 1;
    if (after.reloadCount != expected) vimo::fuzz::fail("a reload is not counted once");
    if (!after.lastReloadDate) vimo::fuzz::fail("a reload is not stamped");

    auto placed = backend.currentConfigurations();
    auto* widgets = std::get_if<std::vector<WidgetInfo>>(&placed);
    platform::Error error;
    // An update that changes nothing must succeed exactly when the placed widgets could be read,
    // and then rewrite them so that a second read gives the same list.
    bool updated = backend.updateInstalledWidgets([](std::vector<WidgetInfo>&) {}, &error);
    if (updated != (widgets != nullptr)) vimo::fuzz::fail("an update reads the placed widgets differently");
    if (!updated && error.message.empty()) vimo::fuzz::fail("a failed update gives no reason");
    if (updated) {
        auto again = backend.currentConfigurations();
        auto* rewritten = std::get_if<std::vector<WidgetInfo>>(&again);
        if (!rewritten || *rewritten != *widgets) vimo::fuzz::fail("the placed widgets do not read back as written");
    }
    return 0;
}

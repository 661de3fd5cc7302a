// The app group's user defaults are a property-list file that the host app
// writes; every typed read must convert whatever value a key holds.
#include "FuzzSupport.h"

#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <filesystem>

namespace {

std::filesystem::path gFile;

void readEveryWay(platform::UserDefaults& defaults, const std::string& key) {
    defaults.objectForKey(key);
    defaults.boolForKey(key);
    defaults.integerForKey(key);
    defaults.floatForKey(key);
    defaults.doubleForKey(key);
    defaults.stringForKey(key);
    defaults.arrayForKey(key);
    defaults.dictionaryForKey(key);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vimo::fuzz::silenceSystemLog();
    gFile = vimo::fuzz::scratchFolder("fuzz_user_defaults") / "group.plist";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vimo::fuzz::writeFile(gFile, vimo::fuzz::text(data, size));
    platform::UserDefaults defaults(gFile);  // a fresh suite reads the file on its first read
    readEveryWay(defaults, "missing");
    auto root = platform::PropertyList::parse(platform::Data(data, data + size));
    if (const platform::Dictionary* values = root ? root->dictionary() : nullptr) {
        for (const auto& [key, value] : *values) readEveryWay(defaults, key);
    }
    return 0;
}

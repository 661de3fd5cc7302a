// A plural string table, from its property-list bytes to formatted texts: the
// variants and their specifiers are translated by others.
#include "FuzzSupport.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/StringsDict.h"

#include <array>

namespace {

// Numbers that land in different plural categories in the languages below.
const std::array<platform::FormatArg, 4> kCounts = {0, 1, 3, 2.5};
const char* const kLanguages[] = {"en", "ru", "ar"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vimo::fuzz::silenceSystemLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto root = platform::PropertyList::parse(platform::Data(data, data + size));
    if (!root) return 0;
    int entryIndex = 0;
    for (auto& [key, entry] : platform::StringsDict::parse(*root)) {
        const char* language = kLanguages[entryIndex++ % std::size(kLanguages)];
        auto text = platform::attachFormatConfig(entry.formatKey, {language, std::move(entry.variables)});
        for (const auto& count : kCounts) {
            platform::localizedFormat(language, text, std::span(&count, 1));
            platform::format(text, std::span(&count, 1));
        }
        if (platform::displayText(text) != platform::displayText(entry.formatKey))
            vimo::fuzz::fail("an attached configuration shows in the display text");
    }
    return 0;
}

// String tables are translated by others and shipped as resources.
#include "FuzzSupport.h"

#include "platform/foundation/StringsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result = platform::StringsFile::parse(vimo::fuzz::text(data, size));
    if (result.error && result.error->empty()) vimo::fuzz::fail("a strings file error without a message");
    return 0;
}

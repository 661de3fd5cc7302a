// Format texts come from translated string tables; whatever they hold, the
// format functions must stay within their arguments.
#include "FuzzSupport.h"

#include "platform/foundation/Format.h"

#include <array>
#include <cstdint>
#include <limits>

namespace {

// One argument of every kind, with the extremes a conversion can trip on.
const std::array<platform::FormatArg, 10> kArguments = {
    "Tea", 42, 2.5, nullptr, std::numeric_limits<int64_t>::min(), -1e300,
    std::numeric_limits<double>::quiet_NaN(), "", std::numeric_limits<uint64_t>::max(), 0.0,
};

// "" formats numbers as the C locale does.
const char* const kLocales[] = {"", "en_US", "de_DE", "ru", "ar_EG", "fr_CH", "hi_IN", "xx"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vimo::fuzz::silenceSystemLog();
    return 0;
}

// The first byte picks a locale; the rest is the format text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* locale = kLocales[data[0] % std::size(kLocales)];
    auto fmt = vimo::fuzz::text(data + 1, size - 1);

    auto plain = platform::format(fmt, kArguments);
    platform::localizedFormat(locale, fmt, kArguments);
    platform::format(fmt, {});

    // Without a '%' and without an attached configuration (its markers start
    // with 0xEF) there is nothing to fill.
    if (fmt.find('%') == std::string_view::npos && fmt.find('\xEF') == std::string_view::npos && plain != fmt)
        vimo::fuzz::fail("a text without specifiers changed");
    return 0;
}

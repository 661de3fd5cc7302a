/*
 * Builds host-app links from the bundle's configured scheme. It falls back to "vimo" when the
 * entry is missing or empty, or when the configured scheme gives a text that does not parse.
 */
#include "widgetdata/HostAppURL.h"

#include "platform/foundation/Bundle.h"

#include <cassert>

namespace vimo {

std::string hostAppURLScheme()
{
    if (auto bundle = platform::Bundle::mainBundle()) {
        auto value = bundle->objectForInfoDictionaryKey("VimoURLScheme");
        if (value && value->string() && !value->string()->empty())
            return *value->string();
    }
    return "vimo";
}

platform::Url hostAppURL(std::string_view path)
{
    auto url = platform::Url::fromString(hostAppURLScheme() + std::string(path));
    // A configured scheme that yields no URL is retried with "vimo".
    if (!url)
        url = platform::Url::fromString("vimo" + std::string(path));
    assert(url && "widget link paths are constants and must parse");
    return *url;
}

}  // namespace vimo

#pragma once

#include "platform/foundation/Url.h"

#include <string>
#include <string_view>

namespace vimo {

// The host app's URL scheme from the main bundle's "VimoURLScheme" entry;
// "vimo" when the bundle does not name one.
std::string hostAppURLScheme();

// The scheme followed by a fixed widget path: hostAppURL("://widget/search/open")
// gives "vimo://widget/search/open". The paths are our own constants, so a
// text that still fails to parse is a programming error and asserts.
platform::Url hostAppURL(std::string_view path);

}  // namespace vimo

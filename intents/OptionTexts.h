#pragma once

#include <string>

namespace vimo {

// The display string of an option's key, in the user's language (the
// app-group language code, else the device language, with the English retry).
std::string optionDisplayString(const std::string& key);

}  // namespace vimo

#pragma once

#include <string_view>

namespace platform {

// The order of the phone's `caseInsensitiveCompare:`, the one place that
// compares texts ignoring case. Both texts are taken in canonical
// decomposition (NFD) with Unicode case folding, then compared by their UTF-16
// code units: "Äpfel" lies between "Apfel" and "Birne", "Ёлка" among the
// "Е…" names, a precomposed "É" equals "E" followed by U+0301 and "Straße"
// equals "STRASSE". Malformed UTF-8 compares as U+FFFD. Returns -1, 0 or 1.
int caseInsensitiveCompare(std::string_view a, std::string_view b);

}  // namespace platform

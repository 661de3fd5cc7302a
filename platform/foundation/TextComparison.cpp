/*
 * Compares two UTF-8 texts ignoring case. Pure ASCII takes a byte loop; any other text goes to
 * ICU's Normalizer::compare on UTF-16 copies.
 */
#include "TextComparison.h"

#include "IcuSupport.h"

#include <unicode/normlzr.h>

#include <algorithm>

namespace platform {

namespace {

bool isASCII(std::string_view text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

int sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

unsigned char folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

}  // namespace

int caseInsensitiveCompare(std::string_view a, std::string_view b) {
    // ASCII is its own decomposition, and its folding is lower case.
    if (isASCII(a) && isASCII(b)) {
        // Example: "apple" and "APPLE" give 0, while "ab" against "ABC" gives -1 from the length
        // once the common prefix matches.
        size_t common = std::min(a.size(), b.size());
        for (size_t i = 0; i < common; ++i)
            if (folded(a[i]) != folded(b[i])) return folded(a[i]) < folded(b[i]) ? -1 : 1;
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    UErrorCode status = U_ZERO_ERROR;
    // Without U_COMPARE_CODE_POINT_ORDER the comparison is by code units.
    int result = icu::Normalizer::compare(detail::fromUtf8(a), detail::fromUtf8(b),
                                          U_COMPARE_IGNORE_CASE | U_FOLD_CASE_DEFAULT, status);
    // If ICU fails, the result falls back to a plain byte order that does not ignore case.
    if (U_FAILURE(status)) return sign(a.compare(b));
    // Normalizer::compare may return any negative or positive value, and sign narrows it to -1, 0
    // or 1.
    return sign(result);
}

}  // namespace platform

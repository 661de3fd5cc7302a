/*
 * Compares UTF-8 texts by Unicode case folding for SQLite: each side is converted to UTF-16, ICU
 * compares the two, and the sign is reduced to -1, 0 or 1.
 */
#include "CaseFoldCollation.h"

#include <sqlite3.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <vector>

namespace platform::store {

namespace {

std::vector<UChar> toUTF16(std::string_view text) {
    // UTF-16 never needs more units than UTF-8 has bytes, and one unit is spare, so the buffer
    // always fits; on failure the text becomes empty.
    std::vector<UChar> out(text.size() + 1);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    // Malformed bytes become U+FFFD, so that every text still has a place in the order.
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? length : 0);
    return out;
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareCaseFolded(std::string_view(static_cast<const char*>(a), lengthA),
                             std::string_view(static_cast<const char*>(b), lengthB));
}

}  // namespace

int compareCaseFolded(std::string_view a, std::string_view b) {
    auto ua = toUTF16(a);
    auto ub = toUTF16(b);
    UErrorCode status = U_ZERO_ERROR;
    int result = u_strCaseCompare(ua.data(), static_cast<int32_t>(ua.size()), ub.data(),
                                  static_cast<int32_t>(ub.size()), U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER,
                                  &status);
    // If ICU reports an error, plain byte order still gives a consistent order.
    if (U_FAILURE(status)) return a.compare(b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

void registerCaseFoldCollation(sqlite3* db) {
    // SQLite passes UTF-8 bytes with explicit lengths and no terminating NUL, which is why collate
    // builds string_views from them.
    sqlite3_create_collation_v2(db, kCaseFoldCollation, SQLITE_UTF8, nullptr, collate, nullptr);
}

}  // namespace platform::store

/*
 * Registers this store's collations on a SQLite connection: one forwards to the shared
 * case-insensitive text comparison, and one keeps the older case-folding order so that existing
 * indexes stay sorted as they were built.
 */
#include "Collations.h"

#include "platform/foundation/TextComparison.h"

#include <sqlite3.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <string_view>
#include <vector>

namespace platform::store {

namespace {

std::string_view text(int length, const void* bytes) {
    // SQLite hands collations a byte count and a pointer, with no terminating NUL.
    return std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(length));
}

int caseInsensitive(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return caseInsensitiveCompare(text(lengthA, a), text(lengthB, b));
}

std::vector<UChar> toUTF16(std::string_view text) {
    // UTF-16 never needs more units than UTF-8 has bytes, so this size always suffices; a failed
    // conversion compares as empty text.
    std::vector<UChar> out(text.size() + 1);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    out.resize(U_SUCCESS(status) ? length : 0);
    return out;
}

// The order of the indexes that earlier versions stored; nothing new uses it.
int legacyCaseFold(void*, int lengthA, const void* a, int lengthB, const void* b) {
    auto ua = toUTF16(text(lengthA, a));
    auto ub = toUTF16(text(lengthB, b));
    UErrorCode status = U_ZERO_ERROR;
    int result = u_strCaseCompare(ua.data(), static_cast<int32_t>(ua.size()), ub.data(),
                                  static_cast<int32_t>(ub.size()), U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER,
                                  &status);
    // Falling back to byte order still yields a consistent order when ICU reports an error.
    if (U_FAILURE(status)) result = text(lengthA, a).compare(text(lengthB, b));
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

}  // namespace

void registerCollations(sqlite3* db) {
    // Both take UTF-8 and have no user data and no destructor.
    sqlite3_create_collation_v2(db, kCaseInsensitiveCollation, SQLITE_UTF8, nullptr, caseInsensitive, nullptr);
    sqlite3_create_collation_v2(db, kLegacyCaseFoldCollation, SQLITE_UTF8, nullptr, legacyCaseFold, nullptr);
}

}  // namespace platform::store

#pragma once

#include <string_view>

struct sqlite3;

namespace platform::store {

// The collation behind the case-insensitive sort: texts compare by their
// Unicode case folding ("Straße" and "STRASSE" are equal), then by code point.
inline constexpr const char* kCaseFoldCollation = "CASEFOLD";

void registerCaseFoldCollation(sqlite3* db);
int compareCaseFolded(std::string_view a, std::string_view b);

}  // namespace platform::store

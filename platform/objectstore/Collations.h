#pragma once

struct sqlite3;

namespace platform::store {

// Collations that every connection knows. None of them is ever written into a
// stored schema, so that ordinary SQLite tools read every store file; they
// are named in query text only.

// The order of `caseInsensitiveCompare:` (platform::caseInsensitiveCompare),
// for sorting at query time.
inline constexpr const char* kCaseInsensitiveCollation = "NSCASEINSENSITIVE";

// Earlier versions stored an index ordered by this collation (Unicode case
// folding, then code points). It stays registered, with that old order, so
// that a store holding such an index still reads and writes and the index
// stays consistent until the schema preparation replaces it.
inline constexpr const char* kLegacyCaseFoldCollation = "CASEFOLD";

void registerCollations(sqlite3* db);

}  // namespace platform::store

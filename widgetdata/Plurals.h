#pragma once

#include <cstdint>
#include <string>

namespace vimo {

// The three plural forms that serving names and counts distinguish.
inline constexpr int64_t kPluralOne = 0;
inline constexpr int64_t kPluralFew = 1;
inline constexpr int64_t kPluralMany = 2;

// The plural form of a count. The simple rule: one for 0 < x <= 1, many
// otherwise. The Slavic rule (simple false): few for a fraction (2.5 fl. oz.
// reads like 2); otherwise one for 1, 21, 101 …, few for 2-4, 22-24 …, many
// for 0, 5-20, 111 … and for every negative whole number.
int64_t pluralCategory(bool simple, double x);

// The key's localized format (default table, the user's language) filled with
// the count: "3 hours". A count with a fraction goes to
// pluralFractionCountString.
std::string pluralCountString(const std::string& key, double x);

// The key's localized format filled with 1, 2 or 5, the stand-ins of the
// forms one, few and many (the Slavic rule for "ru" and "pl", the simple rule
// otherwise), so that the table's plural variants pick the word; the count
// itself is not part of the text.
std::string pluralFractionCountString(const std::string& key, double x);

}  // namespace vimo

#include "widgetdata/Plurals.h"

#include "widgetdata/Localization.h"
#include "widgetdata/NumberConversion.h"

#include "platform/foundation/Format.h"

#include <cmath>

namespace vimo {

int64_t pluralCategory(bool simple, double x) {
    if (simple) return x > 0 && x <= 1 ? kPluralOne : kPluralMany;
    // Not-a-number and the infinities are no whole numbers either.
    if (!std::isfinite(x) || x != std::trunc(x)) return kPluralFew;
    int64_t n = truncatedInteger(x);
    // Example: 112 has last two digits 12, so it is many; 21 ends in 1, so it is one; 23 ends in
    // 3, so it is few.
    int64_t lastTwo = n % 100;
    int64_t last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 19) return kPluralMany;
    if (last == 1) return kPluralOne;
    if (last >= 2 && last <= 4) return kPluralFew;
    return kPluralMany;
}

std::string pluralCountString(const std::string& key, double x) {
    // Not-a-number fails this test and goes the fraction way. The infinities pass and are
    // truncated to the 64-bit limits.
    if (x != std::trunc(x)) return pluralFractionCountString(key, x);
    std::string format = localizedString(key, std::nullopt, appLanguageCode());
    return platform::localizedFormat(platform::Locale::current().identifier(), format, {truncatedInteger(x)});
}

std::string pluralFractionCountString(const std::string& key, double x) {
    std::optional<std::string> code = appLanguageCode();
    // Only these two codes use the Slavic rule; an absent code takes the simple one.
    bool slavic = code == "ru" || code == "pl";
    int64_t standIn = 5;
    switch (pluralCategory(!slavic, x)) {
        case kPluralOne: standIn = 1; break;
        case kPluralFew: standIn = 2; break;
        default: break;
    }
    std::string format = localizedString(key, std::nullopt, code);
    return platform::localizedFormat(platform::Locale::current().identifier(), format, {standIn});
}

}  // namespace vimo

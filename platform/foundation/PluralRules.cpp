#include "PluralRules.h"

#include "Locale.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include <unicode/plurrule.h>
#include <unicode/uloc.h>

namespace platform {
namespace {

// Rules are costly to build and a process uses one or two languages, so each
// language's rules are kept for the life of the process.
class RulesCache {
public:
    std::string select(std::string_view language, double number) {
        std::lock_guard lock(mutex_);
        const icu::PluralRules* rules = rulesFor(std::string(language));
        if (!rules) return "other";
        std::string category;
        rules->select(number).toUTF8String(category);
        return category.empty() ? "other" : category;
    }

private:
    const icu::PluralRules* rulesFor(const std::string& language) {
        auto found = rules_.find(language);
        if (found != rules_.end()) return found->second.get();
        icu::Locale locale = Locale(language).icuLocale();
        std::unique_ptr<icu::PluralRules> rules;
        // ICU copies the locale's name into a buffer of ULOC_FULLNAME_CAPACITY
        // bytes while it looks for rules and overruns it with a longer one: a
        // name that long is malformed and gets the root rules.
        if (!locale.isBogus() && std::strlen(locale.getBaseName()) < ULOC_FULLNAME_CAPACITY) {
            UErrorCode status = U_ZERO_ERROR;
            rules.reset(icu::PluralRules::forLocale(locale, status));
            if (U_FAILURE(status)) rules.reset();
        }
        // Languages named by a table's text could be many; let them go.
        if (rules_.size() >= kMaxKept) rules_.clear();
        return rules_.emplace(language, std::move(rules)).first->second.get();
    }

    static constexpr std::size_t kMaxKept = 64;

    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<icu::PluralRules>> rules_;
};

RulesCache& cache() {
    static RulesCache* instance = new RulesCache;  // never destroyed: usable until exit
    return *instance;
}

}  // namespace

std::string pluralCategory(std::string_view languageCode, double number) {
    return cache().select(languageCode, number);
}

std::string pluralCategory(std::string_view languageCode, int64_t number) {
    // Every whole number of a realistic count is exact as a double.
    return cache().select(languageCode, static_cast<double>(number));
}

}  // namespace platform

/*
 * Formats instants with an ICU SimpleDateFormat built from a pattern, a locale and a zone. Each
 * setter stores its value and calls rebuild, which replaces the shared format under the
 * Formatter's mutex, and string formats under the same lock. Templates become patterns that suit
 * the locale through bestPattern, whose answers are cached by locale and template.
 */
#include "DateFormatter.h"

#include "IcuSupport.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>

#include <map>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// Pattern generators take milliseconds to load, and widgets ask for the same
// two templates in the same locale on every entry, so the answers are kept.
std::string bestPattern(const Locale& locale, std::string_view dateTemplate) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, std::string> patterns;

    // The key is the ICU locale name plus the template, so one template in two locales is stored
    // twice.
    std::string localeName = locale.icuLocale().getName();
    auto key = std::make_pair(localeName, std::string(dateTemplate));
    // The lock stays held while a generator is made, so the map is never read and written at the
    // same time.
    std::lock_guard lock(mutex);
    if (auto found = patterns.find(key); found != patterns.end()) return found->second;

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale.icuLocale(), status));
    // On failure the template itself serves as the pattern and nothing is cached, so the next call
    // tries again.
    if (U_FAILURE(status)) return std::string(dateTemplate);
    icu::UnicodeString pattern = generator->getBestPattern(detail::fromUtf8(dateTemplate), status);
    if (U_FAILURE(status)) return std::string(dateTemplate);
    std::string result = detail::toUtf8(pattern);
    patterns.emplace(std::move(key), result);
    return result;
}

}  // namespace

// Held behind a pointer because a mutex cannot be moved; this is what lets DateFormatter be moved.
struct DateFormatter::Formatter {
    std::mutex mutex;  // ICU formats through a calendar that it changes
    std::unique_ptr<icu::SimpleDateFormat> format;
};

DateFormatter::DateFormatter()
    : locale_(Locale::current()), zone_(TimeZone::current()), formatter_(std::make_unique<Formatter>()) {
    rebuild();
}

DateFormatter::~DateFormatter() = default;
DateFormatter::DateFormatter(DateFormatter&&) noexcept = default;
DateFormatter& DateFormatter::operator=(DateFormatter&&) noexcept = default;

void DateFormatter::setLocale(Locale locale) {
    locale_ = std::move(locale);
    rebuild();
}

void DateFormatter::setTimeZone(TimeZone zone) {
    zone_ = std::move(zone);
    rebuild();
}

void DateFormatter::setDateFormat(std::string pattern) {
    pattern_ = std::move(pattern);
    rebuild();
}

void DateFormatter::setLocalizedDateFormatFromTemplate(std::string_view dateTemplate) {
    // The pattern is chosen for the locale set now. A later setLocale keeps this pattern and
    // changes only the names it prints, so set the locale first.
    setDateFormat(bestPattern(locale_, dateTemplate));
}

void DateFormatter::rebuild() {
    UErrorCode status = U_ZERO_ERROR;
    // Built before the lock is taken, so string waits only for the swap.
    auto format = std::make_unique<icu::SimpleDateFormat>(detail::fromUtf8(pattern_), locale_.icuLocale(), status);
    std::lock_guard lock(formatter_->mutex);
    if (U_FAILURE(status)) {
        // A pattern ICU rejects (an unknown field letter) formats nothing.
        formatter_->format.reset();
        return;
    }
    format->setTimeZone(zone_.icuTimeZone());
    formatter_->format = std::move(format);
}

std::string DateFormatter::string(Date date) const {
    auto millis = detail::toUDate(date);
    // An out-of-range instant and a rejected pattern both give an empty string.
    if (!millis) return {};
    std::lock_guard lock(formatter_->mutex);
    if (!formatter_->format) return {};
    icu::UnicodeString text;
    formatter_->format->format(*millis, text);
    return detail::toUtf8(text);
}

}  // namespace platform

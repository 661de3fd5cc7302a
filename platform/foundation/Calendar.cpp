/*
 * Wraps one ICU Gregorian calendar built for a zone and locale, and answers day questions in that
 * zone: the wall-clock fields of an instant, the instant for given fields, day starts, day sums
 * and day differences. Every const operation clones calendar_ through makeIcuCalendar and works on
 * the clone, so calendar_ changes only through setTimeZone and setLocale, which keep it in step
 * with zone_ and locale_. startOfDay builds on components and dateFromComponents, daysBetween
 * builds on startOfDay, and the today tests build on daysBetween measured from Clock::now.
 */
#include "Calendar.h"

#include "Clock.h"
#include "IcuSupport.h"

#include <unicode/gregocal.h>

namespace platform {
namespace {

std::unique_ptr<icu::Calendar> makeGregorian(const TimeZone& zone, const Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone.icuTimeZone().clone(), locale.icuLocale(), status);
    if (U_FAILURE(status)) {
        // Only an ICU without its data fails here; fall back to the root locale's rules.
        status = U_ZERO_ERROR;
        calendar = std::make_unique<icu::GregorianCalendar>(zone.icuTimeZone().clone(), icu::Locale::getRoot(), status);
    }
    // ICU applies the two wall-time options below only to a lenient calendar; a strict one reports
    // a skipped wall time as an error. Leniency also lets out-of-range fields roll over, which is
    // why dateFromComponents checks its ranges itself.
    calendar->setLenient(true);
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    return calendar;
}

}  // namespace

Calendar::Calendar(TimeZone zone, Locale locale)
    : zone_(std::move(zone)), locale_(std::move(locale)), calendar_(makeGregorian(zone_, locale_)) {}

// Clones the ICU calendar, so a copy never shares mutable state with its source.
Calendar::Calendar(const Calendar& other)
    : zone_(other.zone_), locale_(other.locale_), calendar_(other.calendar_->clone()) {}

Calendar& Calendar::operator=(const Calendar& other) {
    if (this != &other) {
        zone_ = other.zone_;
        locale_ = other.locale_;
        calendar_.reset(other.calendar_->clone());
    }
    return *this;
}

Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;
Calendar::~Calendar() = default;

Calendar Calendar::current() { return Calendar(TimeZone::current(), Locale::current()); }

void Calendar::setTimeZone(TimeZone zone) {
    zone_ = std::move(zone);
    // ICU keeps its own copy of the zone, so zone_ and calendar_ agree after this call, and the
    // ICU calendar keeps the locale it was built with.
    calendar_->setTimeZone(zone_.icuTimeZone());
}

Calendar Calendar::withTimeZone(TimeZone zone) const {
    Calendar copy(*this);
    copy.setTimeZone(std::move(zone));
    return copy;
}

void Calendar::setLocale(Locale locale) {
    locale_ = std::move(locale);
    // An ICU calendar has no locale setter, so a new one is built from the stored zone and the new
    // locale.
    calendar_ = makeGregorian(zone_, locale_);
}

std::unique_ptr<icu::Calendar> Calendar::makeIcuCalendar() const {
    return std::unique_ptr<icu::Calendar>(calendar_->clone());
}

std::optional<DateComponents> Calendar::components(Date date) const {
    auto millis = detail::toUDate(date);
    if (!millis) return std::nullopt;
    // Every const operation works on its own copy, so one calendar can serve
    // several threads.
    auto calendar = makeIcuCalendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(*millis, status);
    DateComponents result;
    // Any failure in the reads below stays in status and is tested once, at the end.
    result.year = calendar->get(UCAL_EXTENDED_YEAR, status);
    // ICU counts months from 0, so its 2 (March) becomes 3.
    result.month = calendar->get(UCAL_MONTH, status) + 1;
    result.day = calendar->get(UCAL_DATE, status);
    result.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    result.minute = calendar->get(UCAL_MINUTE, status);
    result.second = calendar->get(UCAL_SECOND, status);
    result.weekday = calendar->get(UCAL_DAY_OF_WEEK, status);
    if (U_FAILURE(status)) return std::nullopt;
    return result;
}

std::optional<Date> Calendar::dateFromComponents(const DateComponents& c) const {
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 ||
        c.second < 0 || c.second > 59)
        return std::nullopt;
    auto calendar = makeIcuCalendar();
    UErrorCode status = U_ZERO_ERROR;
    // clear() unsets the clone's fields, so fields not set below, such as milliseconds, take their
    // defaults instead of the cloned time's values.
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, c.year);
    calendar->set(UCAL_MONTH, c.month - 1);
    // Day 1 keeps the given month while its length is read. For 2026 with month 2 the maximum is
    // 28, so day 30 gives none, while 2024 allows 29. A lenient calendar would otherwise roll 30
    // February into March.
    calendar->set(UCAL_DATE, 1);
    if (c.day > calendar->getActualMaximum(UCAL_DATE, status)) return std::nullopt;
    calendar->set(UCAL_DATE, c.day);
    calendar->set(UCAL_HOUR_OF_DAY, c.hour);
    calendar->set(UCAL_MINUTE, c.minute);
    calendar->set(UCAL_SECOND, c.second);
    UDate millis = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    Date date = detail::fromUDate(millis);
    // The round trip through toUDate gives none for a result outside the range it accepts.
    if (!detail::toUDate(date)) return std::nullopt;
    return date;
}

std::optional<Date> Calendar::startOfDay(Date date) const {
    auto fields = components(date);
    if (!fields) return std::nullopt;
    // Rebuilding the same day at 00:00:00 puts the skipped-wall-time option to work when midnight
    // does not exist that day.
    return dateFromComponents({fields->year, fields->month, fields->day, 0, 0, 0, 0});
}

std::optional<Date> Calendar::dateByAddingDays(int days, Date date) const {
    auto millis = detail::toUDate(date);
    if (!millis) return std::nullopt;
    auto calendar = makeIcuCalendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(*millis, status);
    // Adding to UCAL_DATE steps whole calendar days and keeps the wall time: -1 from 12:00 on 5
    // March gives 12:00 on 4 March.
    calendar->add(UCAL_DATE, days, status);
    UDate result = calendar->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    Date sum = detail::fromUDate(result);
    if (!detail::toUDate(sum)) return std::nullopt;
    return sum;
}

std::optional<int> Calendar::daysBetween(Date from, Date to) const {
    // Both ends move to the start of their day first, so only the dates count. 23:00 on 1 March to
    // 01:00 on 2 March is 1, although only two hours pass, and 01:00 to 23:00 on the same day is
    // 0.
    auto start = startOfDay(from);
    auto end = startOfDay(to);
    if (!start || !end) return std::nullopt;
    auto calendar = makeIcuCalendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(*detail::toUDate(*start), status);
    // fieldDifference counts whole days from start to end and moves the clone forward by them.
    // Reversed ends give a negative count.
    int32_t days = calendar->fieldDifference(*detail::toUDate(*end), UCAL_DATE, status);
    if (U_FAILURE(status)) return std::nullopt;
    return days;
}

// Reads Clock::now, so a fixed or stepping clock decides what today is, and a stepping clock
// advances once per call.
std::optional<int> Calendar::dayOffsetFromToday(Date date) const { return daysBetween(Clock::now(), date); }

// An offset that cannot be computed compares unequal to every number, so these three give false.
bool Calendar::isDateInToday(Date date) const { return dayOffsetFromToday(date) == 0; }
bool Calendar::isDateInTomorrow(Date date) const { return dayOffsetFromToday(date) == 1; }
bool Calendar::isDateInYesterday(Date date) const { return dayOffsetFromToday(date) == -1; }

bool Calendar::isDate(Date date, Date inSameDayAsDate) const {
    auto a = components(date);
    auto b = components(inSameDayAsDate);
    // Compares year, month and day only; time and weekday do not count, and a failed read of
    // either instant gives false.
    return a && b && a->year == b->year && a->month == b->month && a->day == b->day;
}

}  // namespace platform

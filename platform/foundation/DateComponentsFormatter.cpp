/*
 * Formats the calendar distance between two instants as a localized list of day, hour and minute
 * amounts. string(Date, Date) puts the instants in order, takes each allowed unit's difference on
 * a clone of the formatter's calendar, and passes the non-zero amounts to an ICU MeasureFormat in
 * the calendar's locale. string(double) measures from Clock::now.
 */
#include "DateComponentsFormatter.h"

#include "Clock.h"
#include "IcuSupport.h"

#include <unicode/calendar.h>
#include <unicode/measfmt.h>
#include <unicode/measure.h>
#include <unicode/measunit.h>

#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Ties a unit bit to the calendar field it is counted in and to the ICU factory for its unit.
struct UnitField {
    DateComponentsFormatter::Unit unit;
    UCalendarDateFields field;
    icu::MeasureUnit* (*create)(UErrorCode&);
};

// Largest first: each unit takes what the larger ones left.
constexpr UnitField kUnits[] = {
    {DateComponentsFormatter::day, UCAL_DATE, &icu::MeasureUnit::createDay},
    {DateComponentsFormatter::hour, UCAL_HOUR_OF_DAY, &icu::MeasureUnit::createHour},
    {DateComponentsFormatter::minute, UCAL_MINUTE, &icu::MeasureUnit::createMinute},
};

}  // namespace

DateComponentsFormatter::DateComponentsFormatter() : calendar_(Calendar::current()) {}

void DateComponentsFormatter::setAllowedUnits(uint32_t units) { allowedUnits_ = units; }

std::optional<std::string> DateComponentsFormatter::string(Date start, Date end) const {
    auto from = detail::toUDate(start);
    auto to = detail::toUDate(end);
    if (!from || !to) return std::nullopt;
    bool negative = *to < *from;
    if (negative) std::swap(from, to);

    // The calendar's own difference, unit by unit: days follow the zone's
    // daylight-saving changes, and what is left below the last unit is dropped.
    auto calendar = calendar_.makeIcuCalendar();
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(*from, status);
    std::vector<std::pair<const UnitField*, int32_t>> values;
    // fieldDifference moves the clone forward by the amount it returns, so each later unit counts
    // only the remainder. With only hour allowed, 2d 3h shows as 51h across days without a change.
    for (const auto& unit : kUnits) {
        if (!(allowedUnits_ & unit.unit)) continue;
        values.emplace_back(&unit, calendar->fieldDifference(*to, unit.field, status));
    }
    // Only the day, hour and minute bits count, so a mask with none of them gives none.
    if (values.empty() || U_FAILURE(status)) return std::nullopt;

    std::vector<icu::Measure> measures;
    auto add = [&](const UnitField& unit, int32_t value) {
        icu::MeasureUnit* measureUnit = unit.create(status);
        if (!measureUnit || U_FAILURE(status)) return false;
        measures.emplace_back(icu::Formattable(value), measureUnit, status);
        return static_cast<bool>(U_SUCCESS(status));
    };
    for (const auto& [unit, value] : values) {
        if (value == 0) continue;
        // Only the first amount shown carries the minus sign, so the text reads -16h 30m, not -16h
        // -30m.
        if (!add(*unit, negative && measures.empty() ? -value : value)) return std::nullopt;
    }
    // When every allowed unit is zero, the result shows zero of the last, the smallest allowed
    // unit.
    if (measures.empty() && !add(*values.back().first, 0)) return std::nullopt;

    // abbreviated maps to ICU's narrow width and full to its wide width.
    UMeasureFormatWidth width = unitsStyle_ == UnitsStyle::abbreviated ? UMEASFMT_WIDTH_NARROW : UMEASFMT_WIDTH_WIDE;
    icu::MeasureFormat format(calendar_.locale().icuLocale(), width, status);
    icu::UnicodeString text;
    icu::FieldPosition position(icu::FieldPosition::DONT_CARE);
    format.formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), text, position, status);
    if (U_FAILURE(status)) return std::nullopt;
    return detail::toUtf8(text);
}

std::optional<std::string> DateComponentsFormatter::string(double timeInterval) const {
    Date now = Clock::now();
    return string(now, now.addingTimeInterval(timeInterval));
}

}  // namespace platform

#include "platform/foundation/DateFormatter.h"

#include <gtest/gtest.h>

#include <limits>

using platform::Date;
using platform::DateFormatter;
using platform::Locale;
using platform::TimeZone;

namespace {

Date at(const char* iso) { return *Date::fromISO8601(iso); }

// CLDR puts U+202F (narrow no-break space) before "AM"/"PM" since ICU 72 and
// plain or no-break spaces in other versions and locales; which space it is
// belongs to the ICU data, not to this code, so the tests read all as ' '.
std::string normalisedSpaces(std::string text) {
    for (const std::string space : {"\u202F", "\u00A0"}) {
        for (size_t at = text.find(space); at != std::string::npos; at = text.find(space, at))
            text.replace(at, space.size(), " ");
    }
    return text;
}

DateFormatter make(const char* locale, const char* zone) {
    DateFormatter formatter;
    formatter.setLocale(Locale(locale));
    formatter.setTimeZone(*TimeZone::withIdentifier(zone));
    return formatter;
}

}  // namespace

TEST(DateFormatter, LocalizedTemplates) {
    struct Case {
        const char* locale;
        const char* dateTemplate;
        const char* morning;    // 2026-03-05 09:30 in Berlin
        const char* afternoon;  // 2026-03-05 17:05 in Berlin
    } cases[] = {
        {"en_US", "MMMMd", "March 5", "March 5"},
        {"de_DE", "MMMMd", "5. März", "5. März"},
        {"ru_RU", "MMMMd", "5 марта", "5 марта"},  // the month name in the genitive, as with a day
        {"en_US", "jj:mm", "9:30 AM", "5:05 PM"},
        {"de_DE", "jj:mm", "09:30", "17:05"},
        {"ru_RU", "jj:mm", "09:30", "17:05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.dateTemplate);
        DateFormatter formatter = make(c.locale, "Europe/Berlin");
        formatter.setLocalizedDateFormatFromTemplate(c.dateTemplate);
        EXPECT_EQ(normalisedSpaces(formatter.string(at("2026-03-05T08:30:00Z"))), c.morning);
        EXPECT_EQ(normalisedSpaces(formatter.string(at("2026-03-05T16:05:00Z"))), c.afternoon);
    }
}

TEST(DateFormatter, TheZoneDecidesTheWallClock) {
    struct Case {
        const char* zone;
        const char* time;
        const char* day;
    } cases[] = {
        {"Asia/Kolkata", "05:59", "6. März"},
        {"America/St_Johns", "20:59", "5. März"},
        {"GMT", "00:29", "6. März"},
    };
    Date instant = at("2026-03-06T00:29:00Z");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        DateFormatter time = make("de_DE", c.zone);
        time.setLocalizedDateFormatFromTemplate("jj:mm");
        EXPECT_EQ(time.string(instant), c.time);
        DateFormatter day = make("de_DE", c.zone);
        day.setLocalizedDateFormatFromTemplate("MMMMd");
        EXPECT_EQ(day.string(instant), c.day);
    }
}

TEST(DateFormatter, FixedPatternsAndDeviceDefaults) {
    platform::ScopedTimeZone zone("Asia/Kolkata");
    platform::ScopedLocale locale("de_DE");
    DateFormatter formatter;
    EXPECT_EQ(formatter.timeZone().identifier(), "Asia/Kolkata");
    EXPECT_EQ(formatter.locale().identifier(), "de_DE");

    formatter.setDateFormat("yyyy-MM-dd HH:mm");
    EXPECT_EQ(formatter.dateFormat(), "yyyy-MM-dd HH:mm");
    EXPECT_EQ(formatter.string(at("2026-03-05T08:30:00Z")), "2026-03-05 14:00");

    // The template becomes the locale's pattern at the time it is set.
    formatter.setLocalizedDateFormatFromTemplate("MMMMd");
    EXPECT_EQ(formatter.dateFormat(), "d. MMMM");
    formatter.setLocale(Locale("en_US"));
    EXPECT_EQ(formatter.string(at("2026-03-05T08:30:00Z")), "5. March");

    EXPECT_EQ(formatter.string(Date(std::numeric_limits<double>::quiet_NaN())), "");
    EXPECT_EQ(formatter.string(Date(1e300)), "");
}

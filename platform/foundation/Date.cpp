/*
 * Converts between Date instants and proleptic Gregorian UTC dates and times, in both directions
 * as ISO 8601 text. fromISO8601 reads fields with digits, checks the day with isCalendarDay, turns
 * the date into a day count with daysFromCivil and subtracts the offset. iso8601 splits an instant
 * into days and seconds and turns the days back into a date with civilFromDays. Both work in Unix
 * seconds, using fromUnix and timeIntervalSince1970 to move to and from the reference date.
 */
#include "Date.h"

#include <cmath>
#include <cstdio>

namespace platform {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm,
// https://howardhinnant.github.io/date_algorithms.html).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counts January and February in the previous year, so the leap day falls at the end of a
    // year; the era division rounds toward minus infinity for negative years. Traced for
    // 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 =
    // 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    // The inverse of daysFromCivil: 0 gives 1970-01-01, and -1 gives 1969-12-31.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

// Reads exactly count decimal digits. It gives false when the text is too short or holds any other
// character, with out then partly written. Callers ask for at most 4 digits, so out cannot
// overflow.
bool digits(std::string_view text, size_t pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

bool isCalendarDay(long long year, int month, int day) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return false;
    // 1900 is not a leap year and 2000 is one.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day >= 1 && day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<Date> Date::fromISO8601(std::string_view text, Offset offset) {
    int year, month, day, hour = 0, minute = 0, second = 0;
    // The year takes exactly four digits, so no signed year or year past 9999 is read.
    if (!digits(text, 0, 4, year) || text.size() < 10 || text[4] != '-' || !digits(text, 5, 2, month) ||
        text[7] != '-' || !digits(text, 8, 2, day))
        return std::nullopt;
    // Days and times past their end would roll silently into the next ones.
    if (!isCalendarDay(year, month, day)) return std::nullopt;
    size_t pos = 10;
    double fraction = 0;
    // A time may follow after T or a space; without one, the instant is midnight.
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
        if (!digits(text, pos + 1, 2, hour) || text.size() < pos + 6 || text[pos + 3] != ':' ||
            !digits(text, pos + 4, 2, minute))
            return std::nullopt;
        pos += 6;
        if (pos < text.size() && text[pos] == ':') {
            if (!digits(text, pos + 1, 2, second)) return std::nullopt;
            pos += 3;
            if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
                double scale = 0.1;
                ++pos;
                size_t start = pos;
                // Any number of fraction digits may follow a dot or a comma: .25 adds 0.2 + 0.05.
                // A separator with no digits after it is refused.
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    fraction += (text[pos] - '0') * scale;
                    scale /= 10;
                    ++pos;
                }
                if (pos == start) return std::nullopt;
            }
        }
    }
    // Neither ISO 8601's 24:00 nor a leap second's :60 is taken: the first is
    // another name of the next midnight, the second no instant this clock can hold.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    int offsetSeconds = 0;
    if (pos < text.size()) {
        char sign = text[pos];
        // Z is accepted only as the last character.
        if (sign == 'Z' && pos + 1 == text.size()) {
            pos += 1;
        } else if (sign == '+' || sign == '-') {
            int oh, om = 0;
            if (!digits(text, pos + 1, 2, oh)) return std::nullopt;
            size_t p = pos + 3;
            // +05, +0530 or +05:30; a colon promises the minutes.
            bool colon = p < text.size() && text[p] == ':';
            if (colon) ++p;
            // Minutes are read when a colon came or anything follows the hours. +05 stops here
            // with om 0, while +05x fails on the x.
            if ((colon || p < text.size()) && !digits(text, p, 2, om)) return std::nullopt;
            if (p < text.size()) p += 2;
            if (p != text.size()) return std::nullopt;
            if (oh > 23 || om > 59) return std::nullopt;
            // The offset is subtracted to reach UTC: 10:30+01:00 gives 09:30Z, and -05:00 adds
            // five hours.
            offsetSeconds = (oh * 3600 + om * 60) * (sign == '-' ? -1 : 1);
            pos = p;
        } else {
            return std::nullopt;
        }
    } else if (offset == Offset::required) {
        return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
    double unix = static_cast<double>(daysFromCivil(year, month, day)) * 86400.0 + hour * 3600.0 + minute * 60.0 +
                  second + fraction - offsetSeconds;
    return fromUnix(unix);
}

std::string Date::iso8601() const {
    double unix = timeIntervalSince1970();
    // floor keeps the fraction in [0, 1) for instants before 1970 too, and days rounds down. One
    // second before 1970 gives days -1 and secs 86399, printed as 1969-12-31T23:59:59Z.
    double whole = std::floor(unix);
    double fraction = unix - whole;
    auto total = static_cast<long long>(whole);
    long long days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    long long secs = total - days * 86400;
    long long y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    char buffer[64];
    // Fractions up to half a millisecond print as whole seconds. Larger ones print three truncated
    // digits, so 0.9996 shows as .999.
    if (fraction > 0.0005) {
        std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%03dZ", y, m, d, secs / 3600,
                      secs / 60 % 60, secs % 60, static_cast<int>(fraction * 1000));
    } else {
        std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ", y, m, d, secs / 3600,
                      secs / 60 % 60, secs % 60);
    }
    return buffer;
}

}  // namespace platform

#pragma once

#include "Date.h"
#include "Locale.h"
#include "TimeZone.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Instants to text by an ICU date pattern, in a locale and time zone (the
// device's unless set). Safe to share between threads.
class DateFormatter {
public:
    DateFormatter();
    ~DateFormatter();
    DateFormatter(const DateFormatter&) = delete;
    DateFormatter& operator=(const DateFormatter&) = delete;
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;

    const Locale& locale() const { return locale_; }
    // A pattern already made from a template keeps the old locale's order.
    void setLocale(Locale locale);
    const TimeZone& timeZone() const { return zone_; }
    void setTimeZone(TimeZone zone);

    const std::string& dateFormat() const { return pattern_; }
    // A fixed pattern such as "yyyy-MM-dd HH:mm".
    void setDateFormat(std::string pattern);
    // The pattern that the current locale uses for the fields of the template:
    // "MMMMd" gives "MMMM d" in en_US and "d. MMMM" in de_DE; "jj:mm" gives
    // "h:mm a" in en_US and "HH:mm" in de_DE.
    void setLocalizedDateFormatFromTemplate(std::string_view dateTemplate);

    // "March 5" for the pattern "MMMM d" in en_US. Empty for an instant the
    // calendar cannot hold. ICU separates some fields with U+202F (narrow
    // no-break space), as in "9:30\u202fAM".
    std::string string(Date date) const;

private:
    struct Formatter;
    void rebuild();

    Locale locale_;
    TimeZone zone_;
    std::string pattern_;
    std::unique_ptr<Formatter> formatter_;
};

}  // namespace platform

#pragma once

#include "Locale.h"
#include "Number.h"

#include <unicode/numberformatter.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Numbers to text, with the phone's number-formatter defaults: rounding half
// to even, and per style
//   none:    no fraction digits, no grouping, no minimum integer digit (0.5 with
//            one fraction digit is ".5");
//   decimal: up to three fraction digits, at least one integer digit, the
//            locale's grouping ("1,234.568" in en_US).
// Setting the style resets the digit limits and grouping to that style's.
// Formatting reuses one ICU formatter per set of settings for the whole
// process, found when a number is first formatted after a change: a setter
// only records its setting, a configured formatter is cheap to call and safe
// to share between threads.
class NumberFormatter {
public:
    enum class Style { none, decimal };

    NumberFormatter();  // style none, the device's current locale

    Style numberStyle() const { return style_; }
    void setNumberStyle(Style style);
    const Locale& locale() const { return locale_; }
    void setLocale(Locale locale);

    int minimumFractionDigits() const { return minimumFractionDigits_; }
    // Raising the minimum above the maximum raises the maximum too, and the
    // other way round.
    void setMinimumFractionDigits(int digits);
    int maximumFractionDigits() const { return maximumFractionDigits_; }
    void setMaximumFractionDigits(int digits);
    int minimumIntegerDigits() const { return minimumIntegerDigits_; }
    void setMinimumIntegerDigits(int digits);

    bool usesGroupingSeparator() const { return usesGrouping_; }
    void setUsesGroupingSeparator(bool uses);
    // The locale's symbols unless overridden.
    std::string decimalSeparator() const;
    void setDecimalSeparator(std::string separator);
    std::string groupingSeparator() const;
    void setGroupingSeparator(std::string separator);

    // "12.3" for 12.34 with one fraction digit. Not-a-number and the
    // infinities give the locale's texts for them ("NaN", "∞", "-∞"), as the
    // phone's formatter does; none only when ICU itself fails.
    std::optional<std::string> string(double value) const;
    // Integers format exactly, also beyond 2^53.
    std::optional<std::string> string(const Number& number) const;
    // The whole text read back with the same settings ("1,234.5" -> 1234.5);
    // none when any part of it is not a number.
    std::optional<Number> number(std::string_view text) const;

private:
    // The process's formatter for the current settings, looked up at the
    // first number after a change.
    const icu::number::LocalizedNumberFormatter& formatter() const;
    void settingsChanged() { built_.formatter = nullptr; }

    // Copies share the formatter found, which lives as long as the process.
    struct Built {
        std::atomic<const icu::number::LocalizedNumberFormatter*> formatter{nullptr};
        Built() = default;
        Built(const Built& other) : formatter(other.formatter.load()) {}
        Built& operator=(const Built& other) {
            formatter = other.formatter.load();
            return *this;
        }
    };

    Style style_ = Style::none;
    Locale locale_;
    int minimumFractionDigits_ = 0;
    int maximumFractionDigits_ = 0;
    int minimumIntegerDigits_ = 0;
    bool usesGrouping_ = false;
    std::optional<std::string> decimalSeparator_;
    std::optional<std::string> groupingSeparator_;
    mutable Built built_;
};

}  // namespace platform

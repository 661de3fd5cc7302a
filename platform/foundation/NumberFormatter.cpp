/*
 * Formats and parses numbers for one locale, with settings shaped like the phone's number
 * formatter. Each setter changes a field and calls settingsChanged. `formatter()` turns the
 * current settings into an ICU LocalizedNumberFormatter, built at most once per distinct set of
 * settings in a process-wide map and kept in `built_.formatter` for later calls. `string()`
 * formats through that formatter. `number()` builds a fresh ICU DecimalFormat on each call, with
 * the same symbols and grouping, and accepts a text only when all of it parses.
 */
#include "NumberFormatter.h"

#include "IcuSupport.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

icu::DecimalFormatSymbols makeSymbols(const Locale& locale, const std::optional<std::string>& decimalSeparator,
                                      const std::optional<std::string>& groupingSeparator) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(locale.icuLocale(), status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        // If the locale's symbols fail to load, the root locale's symbols are used.
        symbols = icu::DecimalFormatSymbols(icu::Locale::getRoot(), status);
    }
    if (decimalSeparator)
        symbols.setSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, detail::fromUtf8(*decimalSeparator));
    if (groupingSeparator)
        symbols.setSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, detail::fromUtf8(*groupingSeparator));
    return symbols;
}

std::optional<std::string> finish(const icu::number::FormattedNumber& formatted, UErrorCode status) {
    // Status arrives by value, so an earlier failure passed in is still reported here.
    icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status)) return std::nullopt;
    return detail::toUtf8(text);
}

}  // namespace

NumberFormatter::NumberFormatter() : locale_(Locale::current()) {}

void NumberFormatter::setNumberStyle(Style style) {
    style_ = style;
    bool decimal = style == Style::decimal;
    minimumFractionDigits_ = 0;
    // The decimal style shows up to 3 fraction digits with grouping; every other style shows
    // integers with no grouping and a minimum of 0 integer digits.
    maximumFractionDigits_ = decimal ? 3 : 0;
    minimumIntegerDigits_ = decimal ? 1 : 0;
    usesGrouping_ = decimal;
    settingsChanged();
}

void NumberFormatter::setLocale(Locale locale) {
    locale_ = std::move(locale);
    settingsChanged();
}

void NumberFormatter::setMinimumFractionDigits(int digits) {
    minimumFractionDigits_ = std::max(digits, 0);
    // This keeps min <= max: setting a minimum of 5 while the maximum is 3 raises the maximum to
    // 5.
    maximumFractionDigits_ = std::max(maximumFractionDigits_, minimumFractionDigits_);
    settingsChanged();
}

void NumberFormatter::setMaximumFractionDigits(int digits) {
    maximumFractionDigits_ = std::max(digits, 0);
    // Setting a maximum of 2 while the minimum is 4 lowers the minimum to 2.
    minimumFractionDigits_ = std::min(minimumFractionDigits_, maximumFractionDigits_);
    settingsChanged();
}

void NumberFormatter::setMinimumIntegerDigits(int digits) {
    minimumIntegerDigits_ = std::max(digits, 0);
    settingsChanged();
}

void NumberFormatter::setUsesGroupingSeparator(bool uses) {
    usesGrouping_ = uses;
    settingsChanged();
}

std::string NumberFormatter::decimalSeparator() const {
    // Without an override, the locale's symbols are looked up on every call.
    return decimalSeparator_ ? *decimalSeparator_ : locale_.decimalSeparator();
}

void NumberFormatter::setDecimalSeparator(std::string separator) {
    decimalSeparator_ = std::move(separator);
    settingsChanged();
}

std::string NumberFormatter::groupingSeparator() const {
    return groupingSeparator_ ? *groupingSeparator_ : locale_.groupingSeparator();
}

void NumberFormatter::setGroupingSeparator(std::string separator) {
    groupingSeparator_ = std::move(separator);
    settingsChanged();
}

const icu::number::LocalizedNumberFormatter& NumberFormatter::formatter() const {
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees a fully built formatter.
    if (const auto* found = built_.formatter.load(std::memory_order_acquire)) return *found;

    // ICU's formatter and its symbols are costly to build and a timeline
    // formats with a handful of settings many times over, so each set of
    // settings is built once per process and shared.
    struct Key {
        std::string locale;
        int minimumFractionDigits, maximumFractionDigits, minimumIntegerDigits;
        bool usesGrouping;
        std::optional<std::string> decimalSeparator, groupingSeparator;
        // The defaulted comparison supplies the ordering the map needs.
        auto operator<=>(const Key&) const = default;
    };
    static std::mutex mutex;
    // Entries are never erased, so a pointer stored in `built_` stays valid for the life of the
    // process.
    static auto* built = new std::map<Key, std::unique_ptr<const icu::number::LocalizedNumberFormatter>>;

    Key key{locale_.icuLocale().getName(), minimumFractionDigits_, maximumFractionDigits_, minimumIntegerDigits_,
            usesGrouping_, decimalSeparator_, groupingSeparator_};
    std::lock_guard lock(mutex);
    // operator[] inserts an empty pointer for a new key, so lookup and insertion take one step and
    // the pointer is filled below.
    auto& formatter = (*built)[std::move(key)];
    if (!formatter) {
        using namespace icu::number;
        formatter = std::make_unique<const LocalizedNumberFormatter>(
            icu::number::NumberFormatter::withLocale(locale_.icuLocale())
                .symbols(makeSymbols(locale_, decimalSeparator_, groupingSeparator_))
                .precision(Precision::minMaxFraction(minimumFractionDigits_, maximumFractionDigits_))
                .roundingMode(UNUM_ROUND_HALFEVEN)
                .grouping(usesGrouping_ ? UNUM_GROUPING_AUTO : UNUM_GROUPING_OFF)
                .integerWidth(IntegerWidth::zeroFillTo(minimumIntegerDigits_)));
    }
    built_.formatter.store(formatter.get(), std::memory_order_release);
    return *formatter;
}

std::optional<std::string> NumberFormatter::string(double value) const {
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = formatter().formatDouble(value, status);
    if (U_FAILURE(status)) return std::nullopt;
    return finish(formatted, status);
}

std::optional<std::string> NumberFormatter::string(const Number& number) const {
    // Reals format as doubles; integers and Booleans format through integerValue, so true prints
    // as 1.
    if (number.isReal()) return string(number.doubleValue());
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = formatter().formatInt(number.integerValue(), status);
    if (U_FAILURE(status)) return std::nullopt;
    return finish(formatted, status);
}

std::optional<Number> NumberFormatter::number(std::string_view text) const {
    UErrorCode status = U_ZERO_ERROR;
    // If ICU gives a format that is not a DecimalFormat, the text is not parsed.
    std::unique_ptr<icu::NumberFormat> base(icu::NumberFormat::createInstance(locale_.icuLocale(), status));
    auto* format = dynamic_cast<icu::DecimalFormat*>(base.get());
    if (U_FAILURE(status) || !format) return std::nullopt;
    format->setDecimalFormatSymbols(makeSymbols(locale_, decimalSeparator_, groupingSeparator_));
    format->setGroupingUsed(usesGrouping_);
    // Strict parsing refuses text that lenient parsing would accept.
    format->setLenient(false);

    icu::UnicodeString source = detail::fromUtf8(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    format->parse(source, result, position);
    // The whole text must be consumed: in "12abc" parsing stops at index 2, so the text is
    // refused; an empty text is refused too.
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length() || source.isEmpty())
        return std::nullopt;
    switch (result.getType()) {
        case icu::Formattable::kLong:
        // ICU may report kLong or kInt64, and getInt64 reads both.
        case icu::Formattable::kInt64: return Number(static_cast<long long>(result.getInt64()));
        case icu::Formattable::kDouble: return Number(result.getDouble());
        // Any other result type yields no number.
        default: return std::nullopt;
    }
}

}  // namespace platform

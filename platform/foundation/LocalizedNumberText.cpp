#include "LocalizedNumberText.h"

#include "Locale.h"

#include <unicode/numberformatter.h>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace platform {
namespace {

// ICU's formatters are costly to build and a process formats with a handful
// of locales and styles, so each is built once; ICU compiles one that is used
// often.
std::shared_ptr<const icu::number::LocalizedNumberFormatter> formatterFor(const std::string& localeIdentifier, int fraction,
                                                         const LocalizedNumberStyle& style) {
    constexpr size_t kMaxKept = 256;  // more only when formats ask for odd widths; let them go
    using Key = std::tuple<std::string, int, int, bool, bool>;
    static std::mutex mutex;
    static auto* built = new std::map<Key, std::shared_ptr<const icu::number::LocalizedNumberFormatter>>;
    Key key{localeIdentifier, fraction, style.minIntegerDigits, style.grouping, style.plusSign};
    std::lock_guard lock(mutex);
    if (auto found = built->find(key); found != built->end()) return found->second;
    if (built->size() >= kMaxKept) built->clear();
    namespace number = icu::number;
    auto formatter = std::make_shared<const number::LocalizedNumberFormatter>(
        number::NumberFormatter::withLocale(Locale(localeIdentifier).icuLocale())
            .precision(number::Precision::minMaxFraction(fraction, fraction))
            .integerWidth(number::IntegerWidth::zeroFillTo(style.minIntegerDigits))
            .grouping(style.grouping ? UNUM_GROUPING_AUTO : UNUM_GROUPING_OFF)
            .sign(style.plusSign ? UNUM_SIGN_ALWAYS : UNUM_SIGN_AUTO));
    built->emplace(std::move(key), formatter);
    return formatter;
}

}  // namespace

std::optional<std::string> localizedDecimalText(const std::string& localeIdentifier, std::string_view plain,
                                                const LocalizedNumberStyle& style) {
    std::string_view body = plain;
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    size_t point = body.find('.');
    std::string_view integerPart = body.substr(0, point);
    std::string_view fractionPart = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    auto allDigits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
    if (integerPart.empty() || !allDigits(integerPart) || !allDigits(fractionPart)) return std::nullopt;

    // The digits come already rounded by the C formatting, so fixing the
    // fraction length to theirs formats them without a second rounding.
    int fraction = static_cast<int>(fractionPart.size());
    auto formatter = formatterFor(localeIdentifier, fraction, style);
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = formatter->formatDecimal(icu::StringPiece(plain.data(), static_cast<int32_t>(plain.size())), status);
    icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status)) return std::nullopt;
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace platform

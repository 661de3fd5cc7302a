#include "Format.h"

#include "FormatDirective.h"
#include "Locale.h"
#include "LocalizedNumberText.h"
#include "Number.h"
#include "PluralRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {

// Real numbers stay double and everything else becomes an integer, which decides which specifiers
// can print the argument.
FormatArg::FormatArg(const Number& number) {
    if (number.isReal()) v_ = number.doubleValue();
    else v_ = number.integerValue();
}

FormatArg::Kind FormatArg::kind() const {
    // The variant's alternatives in order: 1 text, 2 int64_t, 3 double; any other index, including
    // 0, is Null.
    switch (v_.index()) {
        case 1: return Kind::Text;
        case 2: return Kind::Integer;
        case 3: return Kind::Real;
        default: return Kind::Null;
    }
}

std::optional<int64_t> FormatArg::integer() const {
    if (auto value = std::get_if<int64_t>(&v_)) return *value;
    return std::nullopt;
}

std::optional<double> FormatArg::real() const {
    if (auto value = std::get_if<double>(&v_)) return *value;
    return std::nullopt;
}

std::string FormatArg::description() const {
    switch (kind()) {
        case Kind::Text: return displayText(*text());
        case Kind::Integer: return Number(static_cast<long long>(*integer())).stringValue();
        case Kind::Real: return Number(*real()).stringValue();
        case Kind::Null: return "(null)";
    }
    return {};
}

namespace {

// Counts the bytes that do not continue a UTF-8 sequence: "é" (two bytes) counts as one. Width is
// measured in code points, not screen columns.
size_t codePointCount(std::string_view text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                             [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Width 5 turns "ab" into "   ab", or "ab   " when left-aligned; longer text is never cut.
std::string padded(std::string text, const FormatSpecifier& spec) {
    size_t length = codePointCount(text);
    if (spec.width <= 0 || length >= static_cast<size_t>(spec.width)) return text;
    std::string fill(static_cast<size_t>(spec.width) - length, ' ');
    return spec.leftAlign ? text + fill : fill + text;
}

// A C format built only from the parsed, validated pieces of a specifier, so
// that snprintf never sees a translator's text.
std::string cFormatOf(const FormatSpecifier& spec, bool withLayout, const char* conversion) {
    // Without layout the flags and width are dropped while '#' and precision stay: "%-+8.2f"
    // becomes "%.2f", the bare text that localizedNumber lays out itself.
    std::string result = "%";
    if (withLayout) {
        if (spec.leftAlign) result += '-';
        if (spec.plusSign) result += '+';
        if (spec.spaceSign) result += ' ';
        if (spec.zeroPad) result += '0';
    }
    if (spec.alternate) result += '#';
    if (withLayout && spec.width >= 0) result += std::to_string(spec.width);
    if (spec.precision >= 0) result += '.' + std::to_string(spec.precision);
    result += conversion;
    return result;
}

template <class T>
std::string cPrint(const std::string& cFormat, T value) {
    // Nearly every number fits the buffer, and so is printed once.
    char buffer[64];
    // snprintf returns the full length even when truncated; a text of 64 or more is printed again
    // into a buffer one byte longer for the terminator, which is then dropped. An empty or failed
    // print gives "".
    int size = std::snprintf(buffer, sizeof buffer, cFormat.c_str(), value);
    if (size <= 0) return {};
    if (static_cast<size_t>(size) < sizeof buffer) return std::string(buffer, static_cast<size_t>(size));
    std::string result(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(result.data(), result.size(), cFormat.c_str(), value);
    result.resize(static_cast<size_t>(size));
    return result;
}

// "%f" and "%.Nf" without flags or width, the way widgets print amounts:
// to_chars gives the same digits as printf, for a fraction of the cost.
std::optional<std::string> plainFixed(const FormatSpecifier& spec, double value) {
    // Infinity and NaN go to snprintf, which prints them as words.
    if ((spec.conversion != 'f' && spec.conversion != 'F') || spec.leftAlign || spec.plusSign || spec.spaceSign ||
        spec.zeroPad || spec.alternate || spec.width >= 0 || !std::isfinite(value))
        return std::nullopt;
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                      spec.precision >= 0 ? spec.precision : 6);
    if (error != std::errc()) return std::nullopt;
    return std::string(buffer, end);
}

// Every integer is printed as long long, so "%u" of -1 prints 18446744073709551615; 'd', 'i' and
// anything unlisted print signed.
const char* integerConversion(char conversion) {
    switch (conversion) {
        case 'o': return "llo";
        case 'x': return "llx";
        case 'X': return "llX";
        case 'u': return "llu";
        default: return "lld";
    }
}

class Formatter {
public:
    Formatter(std::span<const FormatArg> args, const std::string& localeIdentifier,
              std::shared_ptr<const FormatConfig> config)
        : args_(args), locale_(localeIdentifier), config_(std::move(config)) {}

    // Fills one text; inside a plural variant, specifiers without an explicit
    // argument all take the variable's argument (variantArgument, 1-based).
    std::string run(std::string_view text, int variantArgument = 0) {
        std::string out;
        size_t i = 0;
        while (i < text.size()) {
            size_t percent = text.find('%', i);
            if (percent == std::string_view::npos) {
                out.append(text.substr(i));
                break;
            }
            out.append(text.substr(i, percent - i));
            // The specifier's length covers all of it, so parsing resumes right after it.
            FormatSpecifier spec = parseFormatSpecifier(text, percent);
            i = percent + spec.length;
            if (spec.kind == FormatSpecifier::Kind::Percent) {
                out += '%';
                continue;
            }
            // A specifier that takes no argument leaves nothing in the output.
            if (!spec.takesArgument()) continue;
            // For "%2$@ %@" the first takes argument 2 and the second takes the counter's 1;
            // positions do not move the counter.
            int index = spec.position != 0 ? spec.position : variantArgument != 0 ? variantArgument : ++next_;
            // An index outside the arguments prints nothing, yet a counted specifier still
            // advances the counter.
            const FormatArg* arg = index >= 1 && static_cast<size_t>(index) <= args_.size() ? &args_[index - 1] : nullptr;
            if (!arg) continue;
            if (spec.kind == FormatSpecifier::Kind::Variable) {
                // Variants do not nest: a variable inside a variant stays empty.
                if (variantArgument == 0) {
                    // The variant is formatted with the variable's index, so its unpositioned
                    // specifiers all print the variable's argument.
                    if (const std::string* variant = chooseVariant(spec.variable, *arg)) out += run(*variant, index);
                }
                continue;
            }
            out += convert(spec, *arg);
        }
        return out;
    }

private:
    // In English 1 falls into "one" and 0 into "other", but 0 uses a "zero" variant when the table
    // has one; a missing category falls back to "other". Text and null arguments choose nothing.
    const std::string* chooseVariant(const std::string& name, const FormatArg& arg) {
        if (!config_) return nullptr;
        auto variable = config_->variables.find(name);
        if (variable == config_->variables.end()) return nullptr;
        const auto& variants = variable->second.variants;
        const std::string& pluralLanguage = this->pluralLanguage();
        std::string category;
        bool isZero;
        if (auto integer = arg.integer()) {
            isZero = *integer == 0;
            category = pluralCategory(pluralLanguage, *integer);
        } else if (auto real = arg.real()) {
            isZero = *real == 0;
            category = pluralCategory(pluralLanguage, *real);
        } else {
            return nullptr;
        }
        if (isZero && variants.count("zero")) category = "zero";
        auto found = variants.find(category);
        if (found == variants.end()) found = variants.find("other");
        return found == variants.end() ? nullptr : &found->second;
    }

    // The language whose plural rules choose a variant: the table's, else the locale's.
    const std::string& pluralLanguage() {
        // Computed once and cached for the whole format; a table language of "Base" is passed
        // over, and "en" is used when nothing else gives a language.
        if (pluralLanguage_.empty()) {
            if (config_ && !config_->language.empty() && config_->language != "Base") pluralLanguage_ = config_->language;
            else if (!locale_.empty()) pluralLanguage_ = Locale::languageCodeOf(locale_);
            if (pluralLanguage_.empty()) pluralLanguage_ = "en";
        }
        return pluralLanguage_;
    }

    std::string convert(const FormatSpecifier& spec, const FormatArg& arg) const {
        using Kind = FormatSpecifier::Kind;
        switch (spec.kind) {
            case Kind::Object:
                // %@ prints the argument whatever its kind, through description.
                return padded(arg.description(), spec);
            case Kind::Signed:
            case Kind::Unsigned: {
                auto value = arg.integer();
                if (!value) return {};
                const char* conversion = integerConversion(spec.conversion);
                bool localizable = spec.conversion == 'd' || spec.conversion == 'i' || spec.conversion == 'u';
                // Only decimal conversions are localized; octal and hex keep their C text.
                if (!locale_.empty() && localizable) {
                    return localizedNumber(cPrint(cFormatOf(spec, false, conversion), static_cast<long long>(*value)), spec);
                }
                return cPrint(cFormatOf(spec, true, conversion), static_cast<long long>(*value));
            }
            case Kind::Real: {
                auto value = arg.real();
                if (!value) return {};
                std::optional<std::string> fixed = plainFixed(spec, *value);
                // Without a locale the fast to_chars text is already the result.
                if (fixed && locale_.empty()) return std::move(*fixed);
                const char conversion[2] = {spec.conversion, '\0'};
                std::string plain = fixed ? std::move(*fixed) : cPrint(cFormatOf(spec, true, conversion), *value);
                // Hex floats are never localized.
                if (locale_.empty() || spec.conversion == 'a' || spec.conversion == 'A') return plain;
                if (std::string_view("fFgG").find(spec.conversion) != std::string_view::npos) {
                    // Without flags or width the two prints are the same.
                    std::string bare = fixed ? plain : cPrint(cFormatOf(spec, false, conversion), *value);
                    // Exponent forms such as "1e+20", and "inf" or "nan", fail this check and only
                    // get the locale's decimal separator below.
                    if (bare.find_first_not_of("-0123456789.") == std::string::npos) return localizedNumber(bare, spec);
                }
                return withDecimalSeparator(plain);
            }
            default:
                return {};
        }
    }

    // Lays out a bare C number text ("-1234.50") in the locale, then applies
    // the specifier's sign flags and width.
    std::string localizedNumber(const std::string& bare, const FormatSpecifier& spec) const {
        // "-1234.50" gives integerDigits 4 and fractionWidth 3, the point included. With "%010.2f"
        // the sign takes 1, so 10 - 1 - 3 asks for 6 integer digits without grouping, giving
        // "-001234.50".
        bool negative = !bare.empty() && bare.front() == '-';
        std::string_view body = negative ? std::string_view(bare).substr(1) : std::string_view(bare);
        size_t point = body.find('.');
        int integerDigits = static_cast<int>(std::min(point, body.size()));
        int fractionWidth = point == std::string_view::npos ? 0 : static_cast<int>(body.size() - point);
        LocalizedNumberStyle style;
        style.plusSign = spec.plusSign;
        style.minIntegerDigits = std::max(1, integerDigits);
        if (spec.zeroPad && !spec.leftAlign && spec.width > 0) {
            // Zero padding reads wrong with separators between the zeros.
            int signWidth = negative || spec.plusSign || spec.spaceSign ? 1 : 0;
            style.minIntegerDigits = std::max(style.minIntegerDigits, spec.width - signWidth - fractionWidth);
            style.grouping = false;
        }
        if (body.empty()) return padded({}, spec);  // "%.0d" of 0 prints no digits
        std::optional<std::string> text = localizedDecimalText(locale_, bare, style);
        // When the locale cannot lay out the number, the bare C text is used, padded.
        if (!text) return padded(bare, spec);
        // The style handles a plus sign but not the space flag, and in C a plus sign overrides the
        // space, so the space is added only when neither plus nor minus is shown.
        if (spec.spaceSign && !negative && !spec.plusSign) text->insert(0, " ");
        return padded(std::move(*text), spec);
    }

    // Only the first '.' is replaced, and a Locale is constructed on each call.
    std::string withDecimalSeparator(std::string text) const {
        size_t point = text.find('.');
        if (point != std::string::npos) text.replace(point, 1, Locale(locale_).decimalSeparator());
        return text;
    }

    // args_ is a span and locale_ a reference, so the Formatter must not outlive the caller's
    // arguments or identifier string; formatWithLocale keeps them alive for the call.
    std::span<const FormatArg> args_;
    const std::string& locale_;
    std::shared_ptr<const FormatConfig> config_;
    std::string pluralLanguage_;
    // The count of unpositioned specifiers taken so far, shared between the main text and its
    // variants.
    int next_ = 0;
};

std::string formatWithLocale(const std::string& localeIdentifier, std::string_view fmt, std::span<const FormatArg> args) {
    // Without markers there is no configuration, so a variable specifier prints nothing.
    if (!hasFormatMarkers(fmt)) return Formatter(args, localeIdentifier, nullptr).run(fmt);
    ConfiguredText configured = splitFormatConfig(fmt);
    Formatter formatter(args, localeIdentifier, std::move(configured.config));
    return formatter.run(configured.text);
}

}  // namespace

std::string format(std::string_view fmt, std::span<const FormatArg> args) {
    // An empty locale gives C output: '.' as the separator and no grouping.
    return formatWithLocale({}, fmt, args);
}

std::string format(std::string_view fmt, std::initializer_list<FormatArg> args) {
    // The span views the initializer list's storage, which lives until the end of the call.
    return formatWithLocale({}, fmt, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string localizedFormat(const std::string& localeIdentifier, std::string_view fmt, std::span<const FormatArg> args) {
    return formatWithLocale(localeIdentifier, fmt, args);
}

std::string localizedFormat(const std::string& localeIdentifier, std::string_view fmt,
                            std::initializer_list<FormatArg> args) {
    return formatWithLocale(localeIdentifier, fmt, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace platform

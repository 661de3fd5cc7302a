/*
 * Checks the text of every integer, real, date, true and false element in an XML property list,
 * walking the document markup by markup without building a tree. hasWellFormedScalars finds each
 * '<' and asks markupEnd where that markup stops. It then reads the element name and, for a scalar
 * element, takes the text up to the next '<' as the value, which must be followed by the matching
 * end tag. The trimmed value goes to isInteger, isReal or isDate, and any other markup is stepped
 * over as a whole.
 */
#include "XmlPropertyListScan.h"

#include "Date.h"

#include <cstdint>

namespace platform {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// ASCII only: just A to Z are lowered, so equalsIgnoringCase needs `word` already written in lower
// case.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (lower(text[i]) != word[i]) return false;
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool isInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // The size check needs at least one digit after the prefix, so "0x" alone falls through to the
    // decimal test and fails on its leading zero.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // The loop below drops leading zeros but keeps at least one, so "0x0000ff" is judged as
        // "ff" and the length test counts only significant digits.
        text.remove_prefix(2);
        while (text.size() > 1 && text[0] == '0') text.remove_prefix(1);
        for (char c : text)
            if (!isHexDigit(c)) return false;
        // Sixteen hex digits fill 64 bits, and below zero the magnitude may reach
        // 8000000000000000. The digits are compared as text, so any first digit above 8, letters
        // included, goes over; for example "-0x8000000000000001" fails.
        return text.size() < 16 || (text.size() == 16 && (!negative || text <= "8000000000000000"));
    }
    // Decimal text must not be empty and must not start with 0 unless it is "0" itself, so "007"
    // fails while "0" and "-0" pass.
    if (text.empty() || (text[0] == '0' && text.size() > 1)) return false;
    for (char c : text)
        if (!isDigit(c)) return false;
    // Compared as digit strings of equal length: 2^64 - 1 above zero, -2^63 below.
    std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
    return text.size() < limit.size() || (text.size() == limit.size() && text <= limit);
}

bool isReal(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    // The sign was already stripped, so "-inf" and "+NaN" pass as well.
    if (equalsIgnoringCase(text, "nan") || equalsIgnoringCase(text, "inf") || equalsIgnoringCase(text, "infinity"))
        return true;
    size_t i = 0;
    size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
    // At least one digit is needed on either side of the point: "5." and ".5" pass, while "." and
    // "e3" do not.
    if (digits == 0) return false;
    // Trace "1e5": one mantissa digit leaves i at 1, the exponent takes one digit, and i reaches
    // 3, the size, so it passes. "1e" fails on its empty exponent.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    // Anything left over fails the value, such as the ",5" of "2,5".
    return i == text.size();
}

// Reads `count` digits at `at` into `value`.
bool digitsAt(std::string_view text, size_t at, size_t count, int& value) {
    // The length is checked before reading, so a short text fails instead of reading past its end.
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i])) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool isDate(std::string_view text) {
    // The year may have any number of digits and a sign, since a date far
    // from today is written so.
    size_t yearStart = !text.empty() && text[0] == '-' ? 1 : 0;
    size_t dash = yearStart;
    while (dash < text.size() && isDigit(text[dash])) ++dash;
    // Allowing at most nine year digits keeps the sum in the loop below within int.
    if (dash == yearStart || dash - yearStart > 9) return false;
    std::string_view rest = text.substr(dash);
    int year = 0;
    for (size_t i = yearStart; i < dash; ++i) year = year * 10 + (text[i] - '0');
    if (yearStart) year = -year;
    // "-MM-DDTHH:MM:SSZ"
    int month, day, hour, minute, second;
    // Exactly sixteen characters must follow the year, with the separators at fixed offsets, so
    // fractional seconds and any zone other than Z fail.
    if (rest.size() != 16 || rest[0] != '-' || rest[3] != '-' || rest[6] != 'T' || rest[9] != ':' ||
        rest[12] != ':' || rest[15] != 'Z')
        return false;
    if (!digitsAt(rest, 1, 2, month) || !digitsAt(rest, 4, 2, day) || !digitsAt(rest, 7, 2, hour) ||
        !digitsAt(rest, 10, 2, minute) || !digitsAt(rest, 13, 2, second))
        return false;
    // Each field was read from two digits and cannot be negative, so only the upper bounds need
    // checking here; whether the day exists is left to isCalendarDay.
    return isCalendarDay(year, month, day) && hour <= 23 && minute <= 59 && second <= 59;
}

enum class Scalar { none, integer, real, date, boolean };

Scalar scalarNamed(std::string_view name) {
    if (name == "integer") return Scalar::integer;
    if (name == "real") return Scalar::real;
    if (name == "date") return Scalar::date;
    // Both boolean elements share one check, since each must be empty.
    if (name == "true" || name == "false") return Scalar::boolean;
    return Scalar::none;
}

bool isWellFormed(Scalar scalar, std::string_view text) {
    text = trimmed(text);
    switch (scalar) {
    case Scalar::integer: return isInteger(text);
    case Scalar::real: return isReal(text);
    case Scalar::date: return isDate(text);
    // After trimming, a boolean element may hold only white space.
    case Scalar::boolean: return text.empty();
    case Scalar::none: return true;
    }
    return true;
}

// Where the markup that opens at `at` ends (one past its last character),
// or npos when it never does.
size_t markupEnd(std::string_view doc, size_t at) {
    // Gives npos when the closing text is missing, else the index just past it.
    auto after = [&](std::string_view closing, size_t from) {
        size_t end = doc.find(closing, from);
        return end == std::string_view::npos ? end : end + closing.size();
    };
    std::string_view rest = doc.substr(at);
    if (rest.starts_with("<!--")) return after("-->", at + 4);
    if (rest.starts_with("<![CDATA[")) return after("]]>", at + 9);
    if (rest.starts_with("<?")) return after("?>", at + 2);
    // A tag or declaration: '>' ends it unless quoted or, in a document type,
    // inside its bracketed internal subset.
    char quote = 0;
    int brackets = 0;
    // The scan starts after '<'. A quote closes only on the same quote character, so the '>' in
    // "a>b" is skipped.
    for (size_t i = at + 1; i < doc.size(); ++i) {
        char c = doc[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool XmlPropertyListScan::hasWellFormedScalars(std::string_view doc) {
    size_t at = doc.find('<');
    while (at != std::string_view::npos) {
        size_t end = markupEnd(doc, at);
        if (end == std::string_view::npos) return true;  // libplist rejects the document
        size_t nameStart = at + 1;
        // The name runs to white space, '/' or '>'. End tags ("/integer"), comments and
        // declarations therefore give names that scalarNamed does not know, and they are skipped.
        size_t nameEnd = nameStart;
        while (nameEnd < end && !isSpace(doc[nameEnd]) && doc[nameEnd] != '/' && doc[nameEnd] != '>') ++nameEnd;
        Scalar scalar = scalarNamed(doc.substr(nameStart, nameEnd - nameStart));
        if (scalar != Scalar::none) {
            // end is one past '>', so end - 2 is the character before it; a '/' there marks a
            // self-closing tag such as "<true/>".
            bool empty = doc[end - 2] == '/';
            if (empty) {
                // A self-closing integer, real or date has no value, so it fails.
                if (scalar != Scalar::boolean) return false;
            } else {
                // The value runs to the next markup, which must be the element's end tag.
                size_t close = doc.find('<', end);
                if (close == std::string_view::npos || !isWellFormed(scalar, doc.substr(end, close - end)))
                    return false;
                std::string_view tag = doc.substr(close);
                std::string_view name = doc.substr(nameStart, nameEnd - nameStart);
                // Take "<integer>12</integer>": the value is "12", and the next markup must start
                // with "</integer". "<integer>1<!--x-->2</integer>" fails because the comment
                // comes first.
                if (!tag.starts_with("</") || !tag.substr(2).starts_with(name)) return false;
                size_t tagEnd = markupEnd(doc, close);
                if (tagEnd == std::string_view::npos) return true;
                // Only white space may sit between the name and the '>' of the end tag, which
                // rules out "</integers>".
                if (!trimmed(doc.substr(close + 2 + name.size(), tagEnd - 1 - close - 2 - name.size())).empty())
                    return false;
                // Scanning resumes after the end tag, so it is not looked at a second time.
                end = tagEnd;
            }
        }
        // Each markup is skipped whole, so a '<' inside a comment, CDATA section or quoted
        // attribute never starts new markup.
        at = doc.find('<', end);
    }
    return true;
}

}  // namespace platform

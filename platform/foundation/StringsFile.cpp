/*
 * Reads string tables in three forms. Binary or XML property lists go to PropertyList; any other
 * input is decoded to UTF-8 and scanned as `key = value;` pairs. The Parser walks one string_view
 * with an index and a line counter, and fail uses that counter to prefix its message. Every step
 * returns as soon as an error is set, so the Result keeps the entries read before it. Quoted texts
 * take C, octal and \U escapes, and Utf16Escapes pairs surrogates written as consecutive \U
 * escapes.
 */
#include "StringsFile.h"

#include "InputLimits.h"
#include "PropertyList.h"
#include "TextEncoding.h"

namespace platform {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The characters of an unquoted word in the old property-list text format.
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '/' || c == ':' || c == '.' || c == '-';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    StringsFile::Result run() {
        StringsFile::Result result;
        // A table may be written as one braced dictionary.
        if (!skipSpace(result)) return result;
        // The table counts as braced only when '{' is the first thing after leading blanks and
        // comments; it must then end with '}'.
        bool braced = i_ < s_.size() && s_[i_] == '{';
        if (braced) ++i_;
        for (;;) {
            if (!skipSpace(result)) return result;
            // Empty input, or input of only comments, gives no entries and no error.
            if (i_ >= s_.size()) {
                if (braced) fail(result, "missing '}'");
                return result;
            }
            if (braced && s_[i_] == '}') {
                ++i_;
                if (skipSpace(result) && i_ < s_.size()) fail(result, "text after '}'");
                return result;
            }
            std::string key;
            if (!readString(key, result)) return result;
            if (!skipSpace(result)) return result;
            // For example `"OK";` gives the entry OK = OK.
            if (i_ < s_.size() && s_[i_] == ';') {  // a key alone stands for itself
                ++i_;
                result.entries[key] = key;
                continue;
            }
            // fail returns the Result, so `return fail(...)` both sets the error and ends run.
            if (i_ >= s_.size() || s_[i_] != '=') return fail(result, "expected '='");
            ++i_;
            if (!skipSpace(result)) return result;
            std::string value;
            if (!readString(value, result)) return result;
            if (!skipSpace(result)) return result;
            if (i_ >= s_.size() || s_[i_] != ';') return fail(result, "expected ';'");
            ++i_;
            result.entries[std::move(key)] = std::move(value);
        }
    }

private:
    StringsFile::Result& fail(StringsFile::Result& result, const std::string& message) {
        result.error = "line " + std::to_string(line_) + ": " + message;
        return result;
    }

    // Every step that may cross a newline uses advance, so line_ stays the line of i_. The //
    // comment loop stops before its newline and leaves it to the next pass to count.
    void advance() {
        if (s_[i_] == '\n') ++line_;
        ++i_;
    }

    // Skips blanks and comments; false (with the error set) for an unclosed comment.
    bool skipSpace(StringsFile::Result& result) {
        while (i_ < s_.size()) {
            if (isSpace(s_[i_])) {
                advance();
            } else if (s_.substr(i_, 2) == "//") {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (s_.substr(i_, 2) == "/*") {
                // An unclosed comment is reported at the line where it began, not at the end of
                // the input.
                int startLine = line_;
                i_ += 2;
                while (i_ < s_.size() && s_.substr(i_, 2) != "*/") advance();
                if (i_ >= s_.size()) {
                    line_ = startLine;
                    fail(result, "unclosed comment");
                    return false;
                }
                i_ += 2;
            } else {
                break;
            }
        }
        return true;
    }

    bool readString(std::string& out, StringsFile::Result& result) {
        // The comma operator sets the error and then yields false.
        if (i_ >= s_.size()) return fail(result, "expected a text"), false;
        // An unquoted word runs over isWordChar characters. A position with none, as in `= ;`, is
        // an error.
        if (s_[i_] != '"') {
            size_t start = i_;
            while (i_ < s_.size() && isWordChar(s_[i_])) ++i_;
            if (i_ == start) return fail(result, "expected a text"), false;
            out.assign(s_.substr(start, i_ - start));
            return true;
        }
        int startLine = line_;
        ++i_;
        // escapes appends into out, and every other append flushes it first, so a waiting high
        // surrogate becomes U+FFFD before the new text.
        Utf16Escapes escapes(out);
        while (i_ < s_.size() && s_[i_] != '"') {
            if (s_[i_] != '\\') {
                escapes.flush();
                out += s_[i_];
                advance();
                continue;
            }
            ++i_;
            // A backslash as the last byte ends the loop, and the check below reports the quote as
            // unclosed.
            if (i_ >= s_.size()) break;
            char c = s_[i_];
            if (c == 'U' || c == 'u') {
                ++i_;
                unsigned unit = 0;
                int digits = 0;
                // Up to four hex digits are read: "\U00e9" gives U+00E9, and "\U41z" reads 0x41
                // and stops at z. With no digit, the letter stands for itself: "\Uz" gives "Uz".
                for (; digits < 4 && i_ < s_.size() && hexValue(s_[i_]) >= 0; ++digits, ++i_) {
                    unit = unit * 16 + static_cast<unsigned>(hexValue(s_[i_]));
                }
                if (digits == 0) {
                    escapes.flush();
                    out += c;
                } else {
                    escapes.add(static_cast<char16_t>(unit));
                }
                continue;
            }
            escapes.flush();
            if (c >= '0' && c <= '7') {
                unsigned value = 0;
                // Up to three octal digits are read and taken as a code point, not a raw byte:
                // "\101" gives "A", and "\351" gives U+00E9 as two UTF-8 bytes.
                for (int digits = 0; digits < 3 && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '7'; ++digits, ++i_) {
                    value = value * 8 + static_cast<unsigned>(s_[i_] - '0');
                }
                appendUtf8(out, value);
                continue;
            }
            switch (c) {
                case 'a': out += '\a'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'v': out += '\v'; break;
                default: out += c; break;  // \" \\ \' and any other character stand for themselves
            }
            // advance, not ++i_, so an escaped newline still counts as a line.
            advance();
        }
        escapes.flush();
        if (i_ >= s_.size()) {
            // The error names the line where the quoted text opened.
            line_ = startLine;
            return fail(result, "unclosed quotation mark"), false;
        }
        ++i_;
        return true;
    }

    std::string_view s_;
    size_t i_ = 0;
    int line_ = 1;
};

bool looksLikePropertyList(std::string_view bytes) {
    // The binary magic is tested on the bytes as they are; the XML markers are tested after
    // leading blanks. "<!DOCTYPE" must fill all nine characters of head.
    if (bytes.substr(0, 6) == "bplist") return true;
    size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) return false;
    std::string_view head = bytes.substr(start, 9);
    return head.substr(0, 5) == "<?xml" || head.substr(0, 6) == "<plist" || head == "<!DOCTYPE";
}

StringsFile::Result fromPropertyList(std::string_view bytes) {
    StringsFile::Result result;
    std::optional<Value> value = PropertyList::parse(std::string(bytes));
    const Dictionary* dictionary = value ? value->dictionary() : nullptr;
    if (!dictionary) {
        result.error = "not a property-list dictionary";
        return result;
    }
    for (const auto& [key, entry] : *dictionary) {
        // Values that are not texts are left out of the entries.
        if (const std::string* text = entry.string()) result.entries[key] = *text;
    }
    return result;
}

}  // namespace

StringsFile::Result StringsFile::parse(std::string_view bytes) {
    // A binary or UTF-8 XML list is recognised on the raw bytes. A UTF-16 one is only recognised
    // after decoding, and it is then parsed from the UTF-8 text.
    if (looksLikePropertyList(bytes)) return fromPropertyList(bytes);
    std::string text = decodeTextWithByteOrderMark(bytes);
    if (looksLikePropertyList(text)) return fromPropertyList(text);
    return Parser(text).run();
}

StringsFile::Result StringsFile::readFile(const std::filesystem::path& path) {
    std::string problem;
    auto bytes = readFileWithinLimit(path, limits::kStringsFileBytes, &problem);
    // If readFileWithinLimit gives no problem text, a generic message naming the path is used.
    if (!bytes) return Result{{}, problem.empty() ? "cannot read " + path.string() : problem};
    return parse(*bytes);
}

}  // namespace platform

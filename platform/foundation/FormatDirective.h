#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// One conversion of a format text, from its '%' up to and including its
// conversion character: "%05.1f", "%2$@", "%#@hours@".
struct FormatSpecifier {
    enum class Kind {
        Percent,      // "%%": prints a percent sign, takes no argument
        Object,       // %@
        Signed,       // %d %i
        Unsigned,     // %u %o %x %X
        Real,         // %f %F %e %E %g %G %a %A
        Variable,     // %#@name@: a plural variable of the format's configuration
        Unsupported,  // %n %s %c %p …: takes an argument but prints nothing
        Invalid,      // not a conversion at all: takes no argument, prints nothing
    };

    Kind kind = Kind::Invalid;
    size_t length = 0;    // bytes of the format text it spans, at least 1
    int position = 0;     // 1-based explicit argument ("%2$d"), 0 when it takes the next one
    bool leftAlign = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool zeroPad = false;
    bool alternate = false;
    int width = -1;       // -1 when absent
    int precision = -1;   // -1 when absent
    char conversion = 0;
    std::string variable;  // the name of a Variable

    bool takesArgument() const { return kind != Kind::Percent && kind != Kind::Invalid; }
};

// Widths and precisions above this would only make a bad translation allocate
// without bound, so such a specifier is left unprinted.
inline constexpr int kMaxFormatWidth = 4096;

// Reads the specifier that starts at text[at], which must be '%'.
FormatSpecifier parseFormatSpecifier(std::string_view text, size_t at);

}  // namespace platform

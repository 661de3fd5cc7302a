#pragma once

#include <string_view>

namespace platform {

// Looks over the scalar texts of an XML property list before libplist 2.2
// reads it, because libplist reads whatever prefix of a number it can
// ("12abc" is 12, "abc" is 0, "2,5" is 2, "010" is 8), a date it cannot
// read as 1970 or a rolled-over day, and ignores text inside <true> and
// <false>. A document with such a value is no valid property list.
class XmlPropertyListScan {
public:
    // False when an <integer>, <real> or <date> does not hold exactly one
    // well-formed value (white space around it aside), or a <true> or <false>
    // holds text. Everything else (structure, texts, data) is left to libplist.
    //   integer: [+-]? decimal without leading zeros, or 0x hex; within the
    //            64-bit range (signed below zero, unsigned above)
    //   real:    [+-]? decimal with optional fraction and exponent, or nan,
    //            inf, infinity in any case
    //   date:    YYYY-MM-DDTHH:MM:SSZ, a real day of the Gregorian calendar
    static bool hasWellFormedScalars(std::string_view document);
};

}  // namespace platform

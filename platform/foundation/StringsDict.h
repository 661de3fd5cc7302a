#pragma once

#include "FormatConfig.h"
#include "Value.h"

#include <map>
#include <string>

namespace platform {

// A plural string table: a property list whose keys each hold a dictionary
// with the format text under "NSStringLocalizedFormatKey" ("%#@hours@") and,
// per variable, a dictionary with "NSStringFormatSpecTypeKey" =
// "NSStringPluralRuleType", "NSStringFormatValueTypeKey" and the variants
// "zero", "one", "two", "few", "many", "other".
class StringsDict {
public:
    struct Entry {
        std::string formatKey;
        std::map<std::string, PluralVariable> variables;
    };

    // Entries without a format text, variables of another rule type and
    // variants that are no text are left out; a root that is no dictionary
    // gives no entries.
    static std::map<std::string, Entry> parse(const Value& root);
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The cardinal plural category of a number in a language, by the CLDR rules
// (https://unicode.org/reports/tr35/tr35-numbers.html#Language_Plural_Rules):
// "zero", "one", "two", "few", "many" or "other". pluralCategory("ru", 22) is
// "few"; pluralCategory("pl", 1.5) is "other". The language may be a code or a
// locale identifier ("pt-BR", "de_AT.UTF-8"); an unknown one gets the root
// rules, which answer "other".
std::string pluralCategory(std::string_view languageCode, double number);
std::string pluralCategory(std::string_view languageCode, int64_t number);

}  // namespace platform

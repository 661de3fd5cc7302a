/*
 * Turns a parsed property-list Value into plural entries. Each top-level key whose dictionary has
 * a format text becomes an Entry. Each field of that dictionary that is itself a dictionary of the
 * plural rule type becomes a PluralVariable, holding its value type and the variant texts found in
 * it.
 */
#include "StringsDict.h"

namespace platform {
namespace {

constexpr const char* kFormatKey = "NSStringLocalizedFormatKey";
constexpr const char* kSpecTypeKey = "NSStringFormatSpecTypeKey";
constexpr const char* kValueTypeKey = "NSStringFormatValueTypeKey";
constexpr const char* kPluralRuleType = "NSStringPluralRuleType";
constexpr const char* kCategories[] = {"zero", "one", "two", "few", "many", "other"};

// Null both when the key is absent and when its value is not a text.
const std::string* textAt(const Dictionary& dictionary, const char* key) {
    auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : found->second.string();
}

}  // namespace

std::map<std::string, StringsDict::Entry> StringsDict::parse(const Value& root) {
    std::map<std::string, Entry> entries;
    const Dictionary* keys = root.dictionary();
    if (!keys) return entries;
    for (const auto& [key, body] : *keys) {
        const Dictionary* fields = body.dictionary();
        const std::string* formatKey = fields ? textAt(*fields, kFormatKey) : nullptr;
        if (!formatKey) continue;
        Entry entry{*formatKey, {}};
        // This walks every field, the format key included; that one is a text, not a dictionary,
        // so the spec test skips it.
        for (const auto& [name, field] : *fields) {
            const Dictionary* spec = field.dictionary();
            const std::string* specType = spec ? textAt(*spec, kSpecTypeKey) : nullptr;
            if (!specType || *specType != kPluralRuleType) continue;
            PluralVariable variable;
            // Without a value type, valueType keeps its default.
            if (const std::string* valueType = textAt(*spec, kValueTypeKey)) variable.valueType = *valueType;
            // Only these six categories are looked up, and any other key of the spec is ignored.
            for (const char* category : kCategories) {
                if (const std::string* text = textAt(*spec, category)) variable.variants[category] = *text;
            }
            entry.variables[name] = std::move(variable);
        }
        entries[key] = std::move(entry);
    }
    return entries;
}

}  // namespace platform

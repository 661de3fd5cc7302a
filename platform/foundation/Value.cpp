/*
 * number and date return copies. find returns a pointer into this value's dictionary, which is
 * valid only while that dictionary is unchanged.
 */
#include "Value.h"

namespace platform {

std::optional<Number> Value::number() const {
    if (auto n = std::get_if<Number>(&v_)) return *n;
    return std::nullopt;
}

std::optional<Date> Value::date() const {
    if (auto d = std::get_if<Date>(&v_)) return *d;
    return std::nullopt;
}

const Value* Value::find(const std::string& key) const {
    auto dict = dictionary();
    if (!dict) return nullptr;
    auto it = dict->find(key);
    return it == dict->end() ? nullptr : &it->second;
}

}  // namespace platform

// Property lists arrive from the host app (settings, user defaults) and from
// bundles; any bytes must read as a value or as none.
#include "FuzzSupport.h"

#include "platform/foundation/PropertyList.h"

#include <cmath>

using platform::PropertyList;
using platform::Value;

namespace {

// The XML form writes a date as whole seconds in years of four digits; far
// outside them it writes an empty or unreadable date. Such dates are only
// round-tripped through the binary form.
bool hasDateBeyondXml(const Value& value) {
    constexpr double kEarliest = -3.15e10;  // about the year 1003
    constexpr double kLatest = 2.52e11;     // about the year 9986
    if (auto date = value.date()) {
        double seconds = date->timeIntervalSinceReferenceDate();
        return seconds < kEarliest || seconds > kLatest;
    }
    if (const auto* array = value.array())
        for (const auto& item : *array)
            if (hasDateBeyondXml(item)) return true;
    if (const auto* dictionary = value.dictionary())
        for (const auto& [key, item] : *dictionary)
            if (hasDateBeyondXml(item)) return true;
    return false;
}

// Value equality that also tells integers, reals and Booleans apart and takes
// a NaN as equal to itself.
bool same(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    if (auto x = a.number()) {
        auto y = *b.number();
        if (x->isReal() && y.isReal() && std::isnan(x->doubleValue())) return std::isnan(y.doubleValue());
        return x->isInteger() == y.isInteger() && x->isBoolean() == y.isBoolean() && *x == y;
    }
    if (const auto* array = a.array()) {
        const auto& other = *b.array();
        if (array->size() != other.size()) return false;
        for (size_t i = 0; i < array->size(); ++i)
            if (!same((*array)[i], other[i])) return false;
        return true;
    }
    if (const auto* dictionary = a.dictionary()) {
        const auto& other = *b.dictionary();
        if (dictionary->size() != other.size()) return false;
        for (auto i = dictionary->begin(), j = other.begin(); i != dictionary->end(); ++i, ++j)
            if (i->first != j->first || !same(i->second, j->second)) return false;
        return true;
    }
    return a == b;
}

std::optional<Value> roundTrip(const Value& value, PropertyList::Format format) {
    auto bytes = PropertyList::serialize(value, format);
    if (!bytes) return std::nullopt;
    auto again = PropertyList::parse(*bytes);
    if (!again) vimo::fuzz::fail("a written property list does not read back");
    return again;
}

}  // namespace

// What was read must write back, and what was written must read back as the
// same value: the programs rewrite files the host app wrote. The first trip
// may lose what a format cannot hold (fractions of a second in XML dates), so
// the second one must change nothing. Bytes are not compared: libplist's
// binary writer shares equal objects, and how many it finds varies.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto value = PropertyList::parse(platform::Data(data, data + size));
    if (!value) return 0;
    for (auto format : {PropertyList::Format::XML, PropertyList::Format::Binary}) {
        if (format == PropertyList::Format::XML && hasDateBeyondXml(*value)) continue;
        auto first = roundTrip(*value, format);
        if (!first) continue;  // a NUL inside a text or key cannot be written
        auto second = roundTrip(*first, format);
        if (!second) vimo::fuzz::fail("a property list that was written once cannot be written again");
        if (!same(*first, *second)) vimo::fuzz::fail("a property list changes on a second round trip");
        if (format == PropertyList::Format::Binary && !same(*value, *first))
            vimo::fuzz::fail("a property list changes on a binary round trip");
    }
    return 0;
}

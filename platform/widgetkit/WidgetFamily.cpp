/*
 * Maps widget families to and from their debug names through one table, which also fixes the order
 * that allWidgetFamilies reports.
 */
#include "WidgetFamily.h"

#include <array>
#include <utility>

namespace platform {
namespace {

// Rows follow the enum's declaration order, which allWidgetFamilies promises.
constexpr std::array<std::pair<WidgetFamily, std::string_view>, 7> kNames{{
    {WidgetFamily::systemSmall, "systemSmall"},
    {WidgetFamily::systemMedium, "systemMedium"},
    {WidgetFamily::systemLarge, "systemLarge"},
    {WidgetFamily::systemExtraLarge, "systemExtraLarge"},
    {WidgetFamily::accessoryCircular, "accessoryCircular"},
    {WidgetFamily::accessoryRectangular, "accessoryRectangular"},
    {WidgetFamily::accessoryInline, "accessoryInline"},
}};

// Built at compile time from the table, so the list and the names cannot drift apart.
constexpr std::array<WidgetFamily, kNames.size()> kFamilies = [] {
    std::array<WidgetFamily, kNames.size()> families{};
    for (size_t i = 0; i < kNames.size(); ++i) families[i] = kNames[i].first;
    return families;
}();

}  // namespace

std::span<const WidgetFamily> allWidgetFamilies() { return kFamilies; }

// Scans the table; a value with no row, such as one cast from 9, comes back as "WidgetFamily(9)".
std::string debugDescription(WidgetFamily family) {
    for (const auto& [candidate, name] : kNames) {
        if (candidate == family) return std::string(name);
    }
    // A value cast from an integer outside the cases.
    return "WidgetFamily(" + std::to_string(static_cast<int>(family)) + ")";
}

std::optional<WidgetFamily> widgetFamilyNamed(std::string_view name) {
    for (const auto& [family, candidate] : kNames) {
        if (candidate == name) return family;
    }
    return std::nullopt;
}

}  // namespace platform

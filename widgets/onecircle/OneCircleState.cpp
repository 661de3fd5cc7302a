/*
 * Maps each one-circle option to the text identifier the configuration stores, and back again,
 * from one table so both directions stay in step.
 */
#include "widgets/onecircle/OneCircleState.h"

#include <array>
#include <utility>

namespace vimo {
namespace {

constexpr std::array<std::pair<OneCircleState, std::string_view>, 6> kRawValues{{
    {OneCircleState::calories, "calories"},
    {OneCircleState::carbs, "carbs"},
    {OneCircleState::protein, "protein"},
    {OneCircleState::fat, "fat"},
    {OneCircleState::water, "water"},
    {OneCircleState::fasting, "fasting"},
}};

}  // namespace

std::string rawValue(OneCircleState state) {
    // Linear scan of the six pairs; a value missing from the table yields an empty string.
    for (const auto& [candidate, raw] : kRawValues)
        if (candidate == state) return std::string(raw);
    return "";
}

std::optional<OneCircleState> makeOneCircleState(std::string_view rawValue) {
    // Exact, case-sensitive comparison; the first matching pair wins.
    for (const auto& [state, raw] : kRawValues)
        if (raw == rawValue) return state;
    return std::nullopt;
}

}  // namespace vimo

/*
 * Turns a stored fast into a plain VimoFastingMapped value, or none when the fast is incomplete.
 */
#include "widgetdata/VimoFastingMapped.h"

#include "store/VimoFasting.h"

namespace vimo {

std::optional<VimoFastingMapped> VimoFastingMapped::fromFasting(const std::shared_ptr<VimoFasting>& fasting)
{
    // A null pointer gives none, the same as a fast with a missing value.
    if (!fasting)
        return std::nullopt;
    // Each value is read once into a local, so the checks and the copy below use the same reads.
    auto startDate = fasting->startDate();
    auto endDate = fasting->endDate();
    auto startDateOffset = fasting->startDateOffset();
    auto endDateOffset = fasting->endDateOffset();
    auto fastType = fasting->fastType();
    auto fastGoal = fasting->fastGoal();
    auto uuid = fasting->uuid();
    auto isFastEnded = fasting->isFastEnded();
    auto isFastTrackingEnded = fasting->isFastTrackingEnded();
    // One absent value drops the whole fast; no field is filled with a zero instead.
    if (!startDate || !endDate || !startDateOffset || !endDateOffset || !fastType || !fastGoal || !uuid ||
        !isFastEnded || !isFastTrackingEnded)
        return std::nullopt;
    // The offsets are narrowed to float, the goal and type go into int64_t fields, and the flags
    // come from boolValue, so a stored 0 reads as false.
    return VimoFastingMapped{
        .uuid = *uuid,
        .startDate = *startDate,
        .startDateOffset = startDateOffset->floatValue(),
        .endDate = *endDate,
        .endDateOffset = endDateOffset->floatValue(),
        .fastGoal = fastGoal->integerValue(),
        .fastType = fastType->integerValue(),
        .isFastEnded = isFastEnded->boolValue(),
        .isFastTrackingEnded = isFastTrackingEnded->boolValue(),
    };
}

}  // namespace vimo

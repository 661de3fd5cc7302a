/*
 * Declares the stored fast record as typed accessors over its named store properties. Each getter
 * returns the stored value as is, absent when unset, and each setter passing an absent value
 * clears the property through VimoEntity::put. Dates come back as dates, while goals, type codes,
 * offsets and the yes/no states all come back as numbers.
 */
#pragma once

#include "store/VimoEntity.h"

#include "platform/objectstore/FetchRequest.h"

namespace vimo {

// One fast. The offsets are the time-zone offsets (hours) in force at its
// start and end.
class VimoFasting : public VimoEntity {
public:
    static constexpr const char* kEntityName = "VimoFasting";
    // The fetch request names the entity only. Fetched objects come back as VimoFasting only after
    // registerEntityClasses has run.
    static platform::store::FetchRequest fetchRequest() {
        return platform::store::FetchRequest::fetchRequestWithEntityName(kEntityName);
    }

    OptionalDate endDate() { return date("endDate"); }
    void setEndDate(const OptionalDate& v) { put(v, "endDate"); }
    OptionalNumber endDateOffset() { return number("endDateOffset"); }
    void setEndDateOffset(const OptionalNumber& v) { put(v, "endDateOffset"); }
    OptionalNumber fastGoal() { return number("fastGoal"); }
    void setFastGoal(const OptionalNumber& v) { put(v, "fastGoal"); }
    OptionalNumber fastType() { return number("fastType"); }
    void setFastType(const OptionalNumber& v) { put(v, "fastType"); }
    // isFastEnded, isFastTrackingEnded and isRemoved are plain numbers here and are not turned
    // into bools, so callers must test the value, and an absent value, themselves.
    OptionalNumber isFastEnded() { return number("isFastEnded"); }
    void setIsFastEnded(const OptionalNumber& v) { put(v, "isFastEnded"); }
    OptionalNumber isFastTrackingEnded() { return number("isFastTrackingEnded"); }
    void setIsFastTrackingEnded(const OptionalNumber& v) { put(v, "isFastTrackingEnded"); }
    OptionalNumber isRemoved() { return number("isRemoved"); }
    void setIsRemoved(const OptionalNumber& v) { put(v, "isRemoved"); }
    OptionalDate startDate() { return date("startDate"); }
    void setStartDate(const OptionalDate& v) { put(v, "startDate"); }
    OptionalNumber startDateOffset() { return number("startDateOffset"); }
    void setStartDateOffset(const OptionalNumber& v) { put(v, "startDateOffset"); }
    OptionalText uuid() { return text("uuid"); }
    void setUuid(const OptionalText& v) { put(v, "uuid"); }
};

}  // namespace vimo

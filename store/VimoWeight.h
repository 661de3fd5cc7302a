/*
 * Declares the body-weight record as an entity. Its date, kg and uuid accessors read and write
 * attributes by those names through the base class's typed getters and put. The link to its day is
 * declared here and defined out of line.
 */
#pragma once

#include "store/VimoEntity.h"

namespace vimo {

class VimoDay;

// A body-weight record of a day.
class VimoWeight : public VimoEntity {
public:
    static constexpr const char* kEntityName = "VimoWeight";

    OptionalDate date() { return VimoEntity::date("date"); }
    void setDate(const OptionalDate& v) { put(v, "date"); }
    OptionalNumber kg() { return number("kg"); }
    void setKg(const OptionalNumber& v) { put(v, "kg"); }
    OptionalText uuid() { return text("uuid"); }
    void setUuid(const OptionalText& v) { put(v, "uuid"); }

    std::shared_ptr<VimoDay> vimoDay();
    void setVimoDay(const std::shared_ptr<VimoDay>& day);
};

}  // namespace vimo

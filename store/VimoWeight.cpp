/*
 * Reads and writes the weight record's link to its day through the entity's relation named
 * "vimoDay".
 */
#include "store/VimoWeight.h"

#include "store/VimoDay.h"

namespace vimo {

std::shared_ptr<VimoDay> VimoWeight::vimoDay() { return related<VimoDay>("vimoDay"); }
void VimoWeight::setVimoDay(const std::shared_ptr<VimoDay>& day) { setRelatedObject(day, "vimoDay"); }

}  // namespace vimo

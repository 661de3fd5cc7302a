#pragma once

#include "platform/foundation/Date.h"

#include <string>

namespace vimo {

// When a fast started or ended, as the fasting widget writes it: "today, 8:30 PM".
// A fast recorded in a zone other than the device's current one shows its
// day in that zone and its time there with the offset: "tomorrow, 2:30 AM GMT+3".
// The offset is in hours east of GMT; the reference date decides whether the
// day words apply in the device's own zone.
std::string fastingDateText(platform::Date date, float offset, platform::Date reference);

}  // namespace vimo

#pragma once

#include "platform/foundation/Date.h"

#include <string>

namespace platform::view {

// How a live timer for `date` reads at `now`: the whole seconds between the
// two, counting down to a date ahead and up from a date passed, as "M:SS"
// under an hour and "H:MM:SS" from an hour on: "0:07", "4:59", "1:02:03".
std::string timerText(Date date, Date now);

}  // namespace platform::view

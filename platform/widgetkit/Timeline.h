#pragma once

#include "TimelineEntry.h"
#include "TimelineReloadPolicy.h"

#include <vector>

namespace platform {

// The entries a widget shows, in the order the host shows them, and when to
// ask for the next timeline.
template <TimelineEntry Entry>
struct Timeline {
    std::vector<Entry> entries;
    TimelineReloadPolicy policy = TimelineReloadPolicy::atEnd();
};

}  // namespace platform

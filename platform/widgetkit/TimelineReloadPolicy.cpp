/*
 * Gives a reload policy the text that logs and test messages show, and streams that text.
 */
#include "TimelineReloadPolicy.h"

#include <ostream>

namespace platform {

std::string TimelineReloadPolicy::description() const {
    switch (kind_) {
    case Kind::atEnd: return "atEnd";
    case Kind::after: return "after(" + date_->iso8601() + ")";
    case Kind::never: return "never";
    }
    // Reached only for a Kind value outside the three cases.
    return "";
}

std::ostream& operator<<(std::ostream& out, const TimelineReloadPolicy& policy) { return out << policy.description(); }

}  // namespace platform

#include "TimelineReloadPolicy.h"

namespace platform {

std::string TimelineReloadPolicy::description() const {
    switch (kind_) {
    case Kind::atEnd: return "atEnd";
    case Kind::after: return "after(" + date_->iso8601() + ")";
    case Kind::never: return "never";
    }
    return "";
}

}  // namespace platform

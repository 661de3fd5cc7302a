#pragma once

#include "platform/foundation/Date.h"

#include <concepts>

namespace platform {

// A widget's entry type: a plain value whose `date` says when the widget host
// shows it. The rest of its fields are the widget's own, read by its views.
template <class Entry>
concept TimelineEntry = std::copy_constructible<Entry> && requires(const Entry& entry) {
    { entry.date } -> std::convertible_to<Date>;
};

}  // namespace platform

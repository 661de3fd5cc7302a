#pragma once

#include "WidgetFamily.h"

#include <string>

namespace platform {

// One widget the user has placed: the kind its widget was declared with and
// the family it was placed in.
struct WidgetInfo {
    std::string kind;
    WidgetFamily family = WidgetFamily::systemSmall;

    friend bool operator==(const WidgetInfo&, const WidgetInfo&) = default;
};

}  // namespace platform

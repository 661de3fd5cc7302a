#pragma once

#include "WidgetFamily.h"
#include "platform/viewkit/Environment.h"

namespace platform {

// The family the widget is shown in, set by the widget host for every entry
// it lays out. An entry view reads it through an environment reader:
//
//   view::EnvironmentReader([](const view::Environment& environment) {
//       return face(environment.value<WidgetFamilyKey>());
//   })
struct WidgetFamilyKey {
    using Value = WidgetFamily;
    static Value defaultValue() { return WidgetFamily::systemSmall; }
};

}  // namespace platform

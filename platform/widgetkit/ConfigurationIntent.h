#pragma once

#include "WidgetConfiguration.h"
#include "platform/intentkit/INIntent.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace platform {

// The configuration a widget host sends, as the widget's intent. Each member
// names a parameter of the intent's definition and holds the chosen option,
// or null for none:
//
//   {"type": {"identifier": "fasting", "displayString": "Fasting"}}
//
// A missing display string reads as "". Null or no configuration gives a
// fresh intent. A static widget takes null or {} and gives nullptr.
// Anything else is a RequestError: invalidField for a value of the wrong
// form, unknownParameter for a name the intent does not declare.
std::shared_ptr<INIntent> configurationIntent(const WidgetConfiguration& widget, const nlohmann::json& configuration);

}  // namespace platform

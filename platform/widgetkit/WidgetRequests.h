#pragma once

#include "RequestProtocol.h"
#include "WidgetBundle.h"
#include "platform/viewkit/Layout.h"

#include <functional>
#include <memory>

namespace platform {

// Registers the requests of a widget extension:
//
//   {"id":1,"method":"describe"}
//     → {"id":1,"result":{"widgets":[{"kind":"WaterWidget","displayName":"Water","description":"…",
//                                     "supportedFamilies":["systemSmall","systemMedium"],"intent":null},…]}}
//   {"id":2,"method":"timeline","kind":"OneCircleWidget","family":"systemSmall",
//    "displaySize":{"width":170,"height":170},"configuration":{"type":{"identifier":"fasting"}}}
//     → {"id":2,"result":{"entries":[{"date":"2026-03-05T10:00:00Z","view":TREE},…],
//                         "policy":{"kind":"after","date":"2026-03-06T00:00:00Z"}}}
//   "placeholder" and "snapshot" take the same members and answer {"entry":{"date":…,"view":TREE}}.
//
// TREE is a render tree's JSON. The policy's kind is "atEnd", "after" (with
// its date) or "never". "displaySize" may be left out for the small (170 × 170),
// medium (364 × 170) and large (364 × 382) families; "configuration" may be
// null or left out; "isPreview" (default false) is handed to the provider.
// A kind the bundle lacks is an unknownKind error, a family the widget does
// not support an unsupportedFamily error.
void registerWidgetRequests(RequestDispatcher& dispatcher, WidgetBundleBody body,
                            std::function<view::LayoutServices()> layoutServices = view::LayoutServices::defaults);

// The size a family is shown at when the request gives none.
std::optional<Size> defaultDisplaySize(WidgetFamily family);

}  // namespace platform

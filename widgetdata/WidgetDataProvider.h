#pragma once

namespace vimo {

// Kept beside WidgetDataStore for the host app's shared sources; the
// widgets never make one.
class WidgetDataProvider {};

}  // namespace vimo

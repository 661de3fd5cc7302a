#pragma once

namespace vimo {

// Registers the classes that both programs export for the host app, which
// reaches them by name: Settings, WidgetManager, FormattingHelper and
// FractionFormatter.
void registerHostAppClasses();

}  // namespace vimo

/*
 * Adds the four exported classes to the class registry by type, so that each becomes reachable by
 * its class name.
 */
#include "widgetdata/HostAppClasses.h"

#include "widgetdata/FormattingHelper.h"
#include "widgetdata/FractionFormatter.h"
#include "widgetdata/Settings.h"
#include "widgetdata/WidgetManager.h"

#include "platform/intentkit/ClassRegistry.h"

namespace vimo {

void registerHostAppClasses() {
    platform::ClassRegistry::registerClass<Settings>();
    platform::ClassRegistry::registerClass<WidgetManager>();
    platform::ClassRegistry::registerClass<FormattingHelper>();
    platform::ClassRegistry::registerClass<FractionFormatter>();
}

}  // namespace vimo

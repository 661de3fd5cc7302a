#include "tests/widgetdata/WidgetDataFixture.h"

#include "widgetdata/Settings.h"

#include "store/DatastoreUtility.h"
#include "store/SharedPreference.h"
#include "store/WidgetPersistentStore.h"

#include "platform/foundation/UserDefaults.h"

namespace vimo::test {

WidgetDataStore openBuilder(AppGroupFixture& fixture)
{
    fixture.write();
    // A new reader of the file rather than the process's cached suite: a
    // rewrite within the file system's timestamp granularity, of the same
    // size and on a reused inode, would look unchanged to the cached one.
    SharedPreference::shared()->setSharedDefaults(std::make_shared<platform::UserDefaults>(fixture.userDefaultsFile()));
    return WidgetDataStore(Settings::init(),
                           WidgetPersistentStore::initPersistentService(DatastoreUtility::initInMemoryStore(false)));
}

}  // namespace vimo::test

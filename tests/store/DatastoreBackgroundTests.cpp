/*
 * Tests DatastoreUtility's background contexts and its bulk upkeep. The checks cover work done off
 * the main thread against calls refused on it, logged failures, deletion in batches, wiping every
 * entity, backing up the store files, and manual migration from that backup. Each DatastoreTest
 * gets a fresh bundle and app-group container, opens the store through open(), and seeds
 * VimoFasting records with startDate 0, 1, 2, … through insertFasts. Failures are checked through
 * ScopedLogCapture lines, so the exact log texts are part of what is tested.
 */
#include "DatastoreFixture.h"

#include "platform/foundation/Dispatch.h"

#include <fstream>
#include <sstream>
#include <thread>

using namespace platform;
using namespace platform::store;
using namespace std::chrono_literals;

namespace vimo::test {
namespace {

// Reads the whole file as raw bytes, so that a live store file can be compared byte for byte with
// its backup copy.
std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// Runs the block on a thread that is not the main thread and waits for it.
template <class F>
void offMainThread(F&& block) {
    // join blocks the test until the block returns, so the block's captures by reference stay
    // valid. A failing ASSERT inside the block only returns from the block.
    std::thread(std::forward<F>(block)).join();
}

// A DatastoreUtility made without a container has no background context. The block is skipped, the
// completion still runs once, and one error is logged.
TEST_F(DatastoreTest, BackgroundPerformWithoutAContainerStillCallsItsCompletion) {
    auto store = std::make_shared<DatastoreUtility>();
    ScopedLogCapture log;
    int blocks = 0, completions = 0;
    store->backgroundPerform([&] { ++blocks; }, [&] { ++completions; });
    EXPECT_EQ(blocks, 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"Error: Background context is unavailable without a persistent container"});
}

// Each direct background call made on the main thread logs its error and returns nullopt or
// nullptr, or does nothing. The delete therefore leaves the fast alive and the background context
// without changes.
TEST_F(DatastoreTest, DirectBackgroundOperationsRefuseTheMainThread) {
    auto store = open();
    insertFasts(*store, 1);
    auto fast = store->fetchObjectsWithEntityName("VimoFasting", nullptr, {})[0];
    ScopedLogCapture log;
    EXPECT_EQ(store->backgroundFetchEntity("VimoFasting", nullptr, {}), std::nullopt);
    EXPECT_EQ(store->backgroundReadOnlyFetchEntity("VimoFasting", nullptr, {}), std::nullopt);
    EXPECT_EQ(store->backgroundCreateEntity("VimoFasting"), nullptr);
    store->backgroundDeleteEntity(fast);
    EXPECT_EQ(store->backgroundFetchObjectWithObjectID(fast->objectID()), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "Error: Attempt to do a background fetch in the main thread!",
                               "Error: Attempt to do a background fetch in the main thread!",
                               "Error: Attempt to create object in the background context in the main thread!",
                               "Error: Attempt to do a background delete in the main thread!",
                               "Error: Attempt to do a background fetch in the main thread!",
                           }));
    EXPECT_FALSE(store->backgroundReadWriteContext()->hasChanges());
    EXPECT_FALSE(fast->isDeleted());
}

TEST_F(DatastoreTest, BackgroundOperationsWorkOffTheMainThread) {
    auto store = open();
    insertFasts(*store, 2);
    // The fast with startDate 0 is the one deleted in the background; the other one starts at 1.
    ObjectID firstID = store->fetchObjectsWithEntityName("VimoFasting", where("startDate == %@", {Date(0)}), {})[0]->objectID();
    ScopedLogCapture log;
    offMainThread([&] {
        auto created = store->backgroundCreateEntity("VimoFasting");
        ASSERT_TRUE(created);
        created->setValue(Date(50), "startDate");
        auto fetched = store->backgroundFetchEntity("VimoFasting", where("startDate >= %@", {Date(1)}),
                                                    {SortDescriptor::sortDescriptorWithKey("startDate", true)});
        ASSERT_TRUE(fetched);
        // The fetch for startDate >= 1 returns only the saved fast at 1. The fast created at 50 is
        // still unsaved in the context and is not counted.
        ASSERT_EQ(fetched->size(), 1u);  // the new one is not saved yet
        EXPECT_FALSE((*fetched)[0]->isFault());
        auto first = store->backgroundFetchObjectWithObjectID(firstID);
        ASSERT_TRUE(first);
        store->backgroundDeleteEntity(first);
        EXPECT_TRUE(first->isDeleted());
        // The read-only fetch still sees both saved fasts, because the delete is not yet saved.
        EXPECT_EQ(store->backgroundReadOnlyFetchEntity("VimoFasting", nullptr, {})->size(), 2u);
    });
    Semaphore done;
    std::thread::id ranOn;
    // The perform runs its block on another thread and then saves the background context; the
    // semaphore waits up to five seconds for the completion.
    store->backgroundPerform([&] { ranOn = std::this_thread::get_id(); }, [&] { done.signal(); });
    ASSERT_TRUE(done.waitFor(5s));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(log.lines().empty());
    // Saved by the perform: the main context sees one fast deleted and one added.
    std::vector<double> starts;
    for (const auto& fast : store->fetchObjectsWithEntityName("VimoFasting", nullptr,
                                                              {SortDescriptor::sortDescriptorWithKey("startDate", true)}))
        starts.push_back(fast->dateForKey("startDate")->timeIntervalSinceReferenceDate());
    // The fast at 0 is gone, the one at 1 stays, and the one created at 50 is now saved.
    EXPECT_EQ(starts, (std::vector<double>{1, 50}));
}

TEST_F(DatastoreTest, MissingObjectInTheBackgroundIsLogged) {
    auto store = open();
    insertFasts(*store, 1);
    auto fast = store->fetchObjectsWithEntityName("VimoFasting", nullptr, {})[0];
    ObjectID gone = fast->objectID();
    // The fast is deleted through the main context, so its ID names nothing. The background lookup
    // returns null and logs one line with Cocoa error code 133000.
    store->deleteObject(fast);
    ScopedLogCapture log;
    offMainThread([&] { EXPECT_EQ(store->backgroundFetchObjectWithObjectID(gone), nullptr); });
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Error: Cannot find object in background context: Error Domain=NSCocoaErrorDomain Code=133000", 0), 0u)
        << lines[0];
}

// The Strict model makes the save at the end of each perform fail, because the inserted Item has
// no name. The read-write and the read-only perform each log one line, and the two lines have
// different prefixes.
TEST(DatastoreBackgroundSave, AFailedSaveIsLoggedWithItsContextsText) {
    TempDir resources;
    TestAppGroups groups;
    InfoPlist info;
    info.dataModelName = "Strict";
    TestBundle bundle(info, {strictModelFolder(resources.path())});
    auto store = DatastoreUtility::initInMemoryStore(false);
    struct Case {
        bool readOnly;
        const char* prefix;
    } cases[] = {{false, "Error: Background context saving error: Error Domain=NSCocoaErrorDomain Code=1570"},
                 {true, "Error: Background charts context saving error: Error Domain=NSCocoaErrorDomain Code=1570"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        // The Item goes into the context that the chosen perform saves, so the failure comes from
        // that perform's save.
        auto context = c.readOnly ? store->backgroundReadOnlyContext() : store->backgroundReadWriteContext();
        ScopedLogCapture log;
        Semaphore done;
        auto block = [&] { context->insertNewObjectForEntityForName("Item"); };
        if (c.readOnly) store->backgroundReadOnlyPerform(block, [&] { done.signal(); });
        else store->backgroundPerform(block, [&] { done.signal(); });
        ASSERT_TRUE(done.waitFor(5s));
        auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(c.prefix, 0), 0u) << lines[0];
    }
    // The failed saves never reached the stores; let their addition end before the folders go.
    store->persistentContainer()->persistentStoreCoordinator()->waitForPendingAdditions();
}

// The view context's did-save observer records one save per batch: 250 fasts are deleted as 100,
// 100 and 50.
TEST_F(DatastoreTest, DeleteAllWorksInBatchesOfAHundredWithASaveEach) {
    auto store = open();
    insertFasts(*store, 250);
    std::vector<size_t> deletedPerSave;
    store->persistentContainer()->viewContext()->addDidSaveObserver(
        [&](const SaveNotification& n) { deletedPerSave.push_back(n.deletedObjects.size()); });
    store->deleteAll("VimoFasting");
    EXPECT_EQ(deletedPerSave, (std::vector<size_t>{100, 100, 50}));
    EXPECT_EQ(store->countObjectsWithEntityName("VimoFasting", nullptr), 0u);
}

// The seeded records span several entities, one of them in the Local store. After deleteAllData
// reports success, every entity of the model counts zero.
TEST_F(DatastoreTest, DeleteAllDataEmptiesEveryEntity) {
    auto store = open();
    insertFasts(*store, 3);
    auto day = store->insertNewObjectWithEntityName("VimoDay", nullptr);
    auto meal = store->insertNewObjectWithEntityName("VimoMeal", nullptr);
    meal->setRelatedObject(day, "vimoDay");
    store->insertNewObjectWithEntityName("FoodImageData", nullptr);  // the "Local" store
    store->saveContext();
    bool completed = false;
    store->deleteAllData([&](bool success) { completed = success; });
    EXPECT_TRUE(completed);
    for (const auto& entity : store->persistentContainer()->managedObjectModel()->entities()) {
        SCOPED_TRACE(entity->name);
        EXPECT_EQ(store->countObjectsWithEntityName(entity->name, nullptr), 0u);
    }
}

// The first backup returns an empty text and logs nothing. It sets the backed-up flag and copies
// the .sqlite, -wal and -shm files into Documents/Backup, but not the Local store.
TEST_F(DatastoreTest, BackupCopiesTheCloudStoreWithItsLogFiles) {
    auto store = open();
    insertFasts(*store, 5);
    for (const char* suffix : {".sqlite", ".sqlite-wal", ".sqlite-shm"})
        ASSERT_TRUE(std::filesystem::exists(documents() / (std::string("VimoModel") + suffix))) << suffix;
    EXPECT_FALSE(store->isPreParseDBBackuped());

    ScopedLogCapture log;
    EXPECT_EQ(store->backupDBBeforeParseActivated(), "");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(store->isPreParseDBBackuped());
    for (const char* suffix : {".sqlite", ".sqlite-wal", ".sqlite-shm"})
        EXPECT_TRUE(std::filesystem::exists(documents() / "Backup" / (std::string("VimoModel") + suffix))) << suffix;
    EXPECT_FALSE(std::filesystem::exists(documents() / "Backup" / "VimoModelLocal.sqlite"));

    // Again: the folder and all three copies exist, so every step fails.
    std::string result = store->backupDBBeforeParseActivated();
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines) EXPECT_EQ(line.rfind("___ Error Domain=NSCocoaErrorDomain Code=516", 0), 0u) << line;
    EXPECT_EQ("___ " + result, lines.back());
}

TEST_F(DatastoreTest, ManualMigrationPutsTheBackupInPlaceOrLeavesNothing) {
    // Each pass starts from an empty Documents folder, so the backup from the earlier pass cannot
    // carry over.
    for (bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "with backup" : "without backup");
        std::filesystem::remove_all(documents());
        auto store = open();
        insertFasts(*store, 2);
        if (withBackup) {
            ASSERT_EQ(store->backupDBBeforeParseActivated(), "");
            // The fasts added after the copy make the live files differ from the backup. The later
            // byte comparison then shows that migration put the backup in place.
            insertFasts(*store, 3);  // changes the live files after the copy
        }
        std::string backedUp = contentsOf(documents() / "Backup" / "VimoModel.sqlite-wal");
        bool completed = false;
        // Migration drops the container. The cloud store files remain only when a backup existed,
        // and the Local store file always remains.
        store->manuallyMigrateDB([&](bool success) { completed = success; });
        EXPECT_TRUE(completed);
        EXPECT_EQ(store->persistentContainer(), nullptr);
        EXPECT_EQ(std::filesystem::exists(documents() / "VimoModel.sqlite"), withBackup);
        EXPECT_EQ(std::filesystem::exists(documents() / "VimoModel.sqlite-wal"), withBackup);
        EXPECT_TRUE(std::filesystem::exists(documents() / "VimoModelLocal.sqlite"));
        if (!withBackup) continue;
        EXPECT_EQ(contentsOf(documents() / "VimoModel.sqlite-wal"), backedUp);
        // Restart reopens the restored files: the two fasts from before the backup are there, and
        // the three added later are gone.
        store->restart();
        EXPECT_EQ(store->countObjectsWithEntityName("VimoFasting", nullptr), 2u);
    }
}

}  // namespace
}  // namespace vimo::test

/*
 * Exercises DatastoreUtility through the DatastoreTest fixture. open() builds a store in the test
 * folders, and documents() is where its files land. insertFasts saves fasts whose start dates, as
 * the expected counts show, run Date(0), Date(1) and so on, and where() builds predicates. The
 * account-service and store-coordinator test hooks are set before a store is opened, because the
 * container reads the account answer, its delay and the addition delay while it is built.
 * ScopedLogCapture collects the log lines written while it lives, so where it is declared decides
 * which messages a test checks.
 */
#include "DatastoreFixture.h"

#include "platform/cloudaccount/CloudContainer.h"
#include "platform/foundation/Dispatch.h"
#include "platform/objectstore/PersistentStoreCoordinator.h"

#include "tests/support/ScopedEnvironment.h"

#include <functional>
#include <thread>

using namespace platform;
using namespace platform::store;
using namespace std::chrono_literals;
using vimo::test::ScopedEnvironment;

namespace vimo::test {
namespace {

// Only the Available status gives the synced store description container options; every other
// status leaves them unset, while both descriptions, their files and their options stay the same.
TEST_F(DatastoreTest, StoreDescriptionsFollowTheCloudAccountStatus) {
    struct Case {
        cloud::AccountStatus status;
        bool cloudOptions;
    } cases[] = {
        {cloud::AccountStatus::Available, true},
        {cloud::AccountStatus::NoAccount, false},
        {cloud::AccountStatus::Restricted, false},
        {cloud::AccountStatus::CouldNotDetermine, false},
        {cloud::AccountStatus::TemporarilyUnavailable, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        // This is set before open() so that the container is built against this status;
        // SCOPED_TRACE prints the status as an integer to tell the cases apart.
        cloud::AccountService::setStatusForTesting(c.status);
        ScopedLogCapture log;
        // Each case opens a fresh store, and the previous case's store goes out of scope when its
        // loop body ends.
        auto store = open();
        auto container = store->persistentContainer();
        ASSERT_TRUE(container);
        EXPECT_EQ(container->name(), "VimoModel");
        const auto& descriptions = container->persistentStoreDescriptions();
        // Order matters: index 0 is the local store and index 1 the synced one, each with its own
        // sqlite file and model configuration.
        ASSERT_EQ(descriptions.size(), 2u);
        const auto& local = *descriptions[0];
        const auto& cloudStore = *descriptions[1];
        EXPECT_EQ(local.url(), documents() / "VimoModelLocal.sqlite");
        EXPECT_EQ(cloudStore.url(), documents() / "VimoModel.sqlite");
        EXPECT_EQ(local.configuration(), "Local");
        EXPECT_EQ(cloudStore.configuration(), "Cloud");
        for (const auto* d : {&local, &cloudStore}) {
            EXPECT_TRUE(d->shouldMigrateStoreAutomatically());
            EXPECT_TRUE(d->shouldInferMappingModelAutomatically());
            EXPECT_TRUE(d->shouldAddStoreAsynchronously());
        }
        EXPECT_TRUE(local.options().empty());
        EXPECT_FALSE(local.cloudKitContainerOptions());
        // Only the synced store turns on history tracking and remote-change notifications; the
        // local one carries no options at all.
        EXPECT_EQ(cloudStore.options(), (Dictionary{{NSPersistentHistoryTrackingKey, Value(true)},
                                                    {NSPersistentStoreRemoteChangeNotificationPostOptionKey, Value(true)}}));
        // Comparing has_value() with the case flag means the Available case requires options and
        // every other case requires none.
        EXPECT_EQ(cloudStore.cloudKitContainerOptions().has_value(), c.cloudOptions);
        if (c.cloudOptions) {
            EXPECT_EQ(cloudStore.cloudKitContainerOptions()->containerIdentifier(), "iCloud.com.vimo.app");
        }
        EXPECT_TRUE(container->viewContext()->automaticallyMergesChangesFromParent());
        EXPECT_EQ(container->viewContext()->mergePolicy(), MergePolicy::MergeByPropertyObjectTrump);
        // An empty log means building the container wrote no warning for any of the statuses.
        EXPECT_TRUE(log.lines().empty());

        // Both files are there, in write-ahead-log mode, once the stores are added.
        container->persistentStoreCoordinator()->waitForPendingAdditions();
        EXPECT_EQ(container->persistentStoreCoordinator()->persistentStores().size(), 2u);
        EXPECT_TRUE(std::filesystem::exists(documents() / "VimoModelLocal.sqlite-wal"));
        EXPECT_TRUE(std::filesystem::exists(documents() / "VimoModel.sqlite-wal"));
    }
}

// The 5.5-second reply delay outlasts the wait inside open(). open() therefore logs the timeout
// and builds the synced description without container options, as it does for any status other
// than Available.
TEST_F(DatastoreTest, AccountStatusTimesOutAfterFiveSecondsAndIgnoresTheLateAnswer) {
    cloud::AccountService::setStatusForTesting(cloud::AccountStatus::Available);
    cloud::AccountService::setReplyDelayForTesting(5500ms);
    ScopedLogCapture log;
    auto store = open();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[CloudKit] accountStatusWithCompletionHandler timed out."});
    EXPECT_FALSE(store->persistentContainer()->persistentStoreDescriptions()[1]->cloudKitContainerOptions());
    std::this_thread::sleep_for(1s);  // the answer arrives now, into state that outlived the wait
    // There is still one line and still no options, so the late reply is dropped rather than
    // logged again or applied to descriptions that were already built.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(store->persistentContainer()->persistentStoreDescriptions()[1]->cloudKitContainerOptions());
}

// sharedInMemory() is used so that opening the store asks no account. The capture starts
// afterwards, so it holds only the line from the explicit fetch.
TEST_F(DatastoreTest, AccountStatusErrorIsLoggedAndTheStatusStands) {
    cloud::AccountService::setStatusForTesting(cloud::AccountStatus::Restricted);
    cloud::AccountService::setErrorForTesting(Error{3, "CKErrorDomain", "Network unavailable"});
    auto store = DatastoreUtility::sharedInMemory();
    ScopedLogCapture log;
    // Even with an error set, the call still returns a status value rather than failing, and the
    // error reaches the log in the form checked below.
    EXPECT_EQ(store->fetchAccountStatusSynchronouslyForContainer("iCloud.com.vimo.app"), 2);
    EXPECT_EQ(log.lines(), std::vector<std::string>{
                               "[CloudKit] accountStatus error: Error Domain=CKErrorDomain Code=3 \"Network unavailable\""});
}

// The shared in-memory store is a single instance with one description, which has no file and no
// configuration. It makes no account request and leaves the app-group folder empty, yet it still
// stores and counts objects.
TEST_F(DatastoreTest, SharedInMemoryNeverTouchesTheAppGroupNorAsksTheAccount) {
    int asked = cloud::AccountService::requestCount();
    auto store = DatastoreUtility::sharedInMemory();
    // A second call returns the same pointer, so the shared store is created once.
    EXPECT_EQ(DatastoreUtility::sharedInMemory(), store);
    const auto& descriptions = store->persistentContainer()->persistentStoreDescriptions();
    ASSERT_EQ(descriptions.size(), 1u);
    EXPECT_EQ(descriptions[0]->type(), NSInMemoryStoreType);
    EXPECT_EQ(descriptions[0]->url(), "/dev/null");
    EXPECT_EQ(descriptions[0]->configuration(), "");
    insertFasts(*store, 3);
    EXPECT_EQ(store->countObjectsWithEntityName("VimoFasting", nullptr), 3u);
    // requestCount is read before the first call, so an unchanged count shows that neither call
    // asked the account service.
    EXPECT_EQ(cloud::AccountService::requestCount(), asked);
    EXPECT_TRUE(std::filesystem::is_empty(groups.container()));
}

// The fetch helpers return an empty result instead of failing when the entity, the context or the
// predicate is bad, and they apply a fetch limit when one is given.
TEST_F(DatastoreTest, FetchesAnswerEmptyOnFailureAndHonourTheLimit) {
    auto store = open();
    insertFasts(*store, 60);
    struct Case {
        const char* name;
        PredicatePtr predicate;
        // nullopt means no limit; a Number caps how many rows come back.
        std::optional<Number> limit;
        size_t expected;
    } cases[] = {
        {"no limit", nullptr, std::nullopt, 60},
        {"limit 50", nullptr, Number(50), 50},
        {"limit with a predicate", where("startDate >= %@", {Date(5)}), Number(50), 50},
        {"predicate", where("startDate < %@", {Date(5)}), std::nullopt, 5},
        {"unknown key", where("colour == 'red'"), std::nullopt, 0},
        {"format that does not parse", where("startDate >>> 1"), std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With 60 fasts: no limit gives 60 and limit 50 gives 50. startDate >= Date(5) matches 55,
        // cut to 50, and startDate < Date(5) matches Date(0) to Date(4), so 5. A key the entity
        // lacks, or a format that fails to parse, yields 0.
        EXPECT_EQ(store->fetchObjectsWithEntityName("VimoFasting", c.predicate, {}, c.limit, true).size(), c.expected);
    }
    // The saved fasts stay registered with their values; turned back into
    // faults, a fetch that asks for faults leaves them so.
    for (const auto& fast : store->fetchObjectsWithEntityName("VimoFasting", nullptr, {}))
        store->persistentContainer()->viewContext()->refreshObject(fast, false);
    EXPECT_TRUE(store->fetchObjectsWithEntityName("VimoFasting", nullptr, {})[0]->isFault());
    // An unknown entity name and a null context both give an empty vector rather than an error.
    EXPECT_TRUE(store->fetchObjectsWithEntityName("Unknown", nullptr, {}).empty());
    EXPECT_TRUE(store->fetchObjectsWithContext(nullptr, "VimoFasting", nullptr, {}, std::nullopt, true).empty());

    // Passing false as the first argument returns filled-in objects. startDate < Date(3) matches
    // three fasts, and the descending sort puts Date(2) first.
    auto sorted = store->fetchObjectsAsFaults(false, "VimoFasting", where("startDate < %@", {Date(3)}),
                                              {SortDescriptor::sortDescriptorWithKey("startDate", false)});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_FALSE(sorted[0]->isFault());
    EXPECT_EQ(sorted[0]->dateForKey("startDate"), Date(2));
}

// getLastObject wraps its answer in a vector: empty when there are no rows, otherwise one
// filled-in object, here the fast with startDate Date(2) out of Date(0) to Date(2).
TEST_F(DatastoreTest, LastObjectIsTheLastRowOrNothing) {
    auto store = open();
    EXPECT_TRUE(store->getLastObject("VimoFasting").empty());
    insertFasts(*store, 3);
    auto last = store->getLastObject("VimoFasting");
    ASSERT_EQ(last.size(), 1u);
    EXPECT_FALSE(last[0]->isFault());
    EXPECT_EQ(last[0]->dateForKey("startDate"), Date(2));
}

// The count helpers answer 0 in three failing cases. Only the null context and the unknown entity
// write a log line; the two-line log shows that a predicate on an unknown key gives 0 silently.
TEST_F(DatastoreTest, CountsLogAndGiveZeroWithoutContextOrEntity) {
    auto store = open();
    insertFasts(*store, 2);
    ScopedLogCapture log;
    EXPECT_EQ(store->countObjectsWithContext(nullptr, "VimoFasting", nullptr), 0u);
    EXPECT_EQ(store->countObjectsWithEntityName("Unknown", nullptr), 0u);
    EXPECT_EQ(store->countObjectsWithEntityName("VimoFasting", where("colour == 1")), 0u);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[CoreData] countObjectsWithContext: Context is nil",
                                                     "[CoreData] countObjectsWithContext: entityDescription is nil"}));
    EXPECT_EQ(store->countObjectsWithEntityName("VimoFasting", nullptr), 2u);
    // With fasts at Date(0) and Date(1), only the second is strictly after Date(0), so the count
    // is 1.
    EXPECT_EQ(store->countObjectsWithEntityName("VimoFasting", where("startDate > %@", {Date(0)})), 1u);
}

// insertNewObjectWithEntityName inserts into the main context and runs the update block on the new
// object before returning it, and it does not save.
TEST_F(DatastoreTest, InsertDoesNotSaveAndTheUpdateBlockSeesTheObject) {
    auto store = open();
    std::string seen;
    auto day = store->insertNewObjectWithEntityName("VimoDay", [&](const ManagedObjectPtr& object) {
        seen = object->entity().name;
        object->setValue(Date(100), "date");
    });
    ASSERT_TRUE(day);
    EXPECT_EQ(seen, "VimoDay");
    EXPECT_TRUE(day->isInserted());
    EXPECT_EQ(store->objectWithID(day->objectID()), day);
    // A separate background context reads only what was saved, so its zero count shows the insert
    // was not written.
    auto other = store->persistentContainer()->newBackgroundContext();
    EXPECT_EQ(other->countForFetchRequest(FetchRequest::fetchRequestWithEntityName("VimoDay")), 0u);
    // An unknown entity or a null context returns nullptr; passing nullptr as the update block is
    // accepted.
    EXPECT_EQ(store->insertNewObjectWithEntityName("Unknown", nullptr), nullptr);
    EXPECT_EQ(store->insertNewObjectWithContext(nullptr, "VimoDay", nullptr), nullptr);
}

// deleteObject marks the object deleted in the main context on any thread but saves only on the
// main thread. From another thread it logs an error and leaves the deletion pending.
TEST_F(DatastoreTest, DeleteSavesOnlyOnTheMainThread) {
    auto store = open();
    insertFasts(*store, 2);
    auto fasts = store->fetchObjectsWithEntityName("VimoFasting", nullptr, {});
    auto other = store->persistentContainer()->newBackgroundContext();
    // Counting through a separate background context sees only saved rows, so deletions still
    // pending in the main context do not show.
    auto stored = [&] { return other->countForFetchRequest(FetchRequest::fetchRequestWithEntityName("VimoFasting")); };

    ScopedLogCapture log;
    // A null object is ignored without a log line, as the single captured line below shows.
    store->deleteObject(nullptr);
    std::thread([&] { store->deleteObject(fasts[0]); }).join();
    EXPECT_TRUE(fasts[0]->isDeleted());
    EXPECT_EQ(stored(), 2u);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Error: Attempt to save main context in the background thread!"});

    store->deleteObject(fasts[1]);  // saves both deletions
    EXPECT_EQ(stored(), 0u);
    // The main-thread save adds no log line.
    EXPECT_EQ(log.lines().size(), 1u);
}

// A fetch made while the stores are still being added, slowed here by 400 ms, still returns the
// rows that an earlier store saved.
TEST_F(DatastoreTest, AFetchWhileTheStoresAreBeingAddedSeesTheStoredData) {
    {
        // The inner block ends the writer's life, so the second open() starts from the files it
        // left behind.
        auto writer = open();
        insertFasts(*writer, 4);
    }
    PersistentStoreCoordinator::setAdditionDelayForTesting(400ms);
    auto store = open();
    // Right after open() no store is attached yet, so the fetch below runs while the addition is
    // still pending.
    EXPECT_TRUE(store->persistentContainer()->persistentStoreCoordinator()->persistentStores().empty());
    // The four fasts have startDate Date(0) to Date(3); those at Date(1) and later number three.
    EXPECT_EQ(store->fetchObjectsWithEntityName("VimoFasting", where("startDate >= %@", {Date(1)}), {}).size(), 3u);
}

// Background contexts are made once and cached. restart() builds a new container and drops the
// cached contexts, so later calls create contexts on the new coordinator.
TEST_F(DatastoreTest, RestartReplacesTheContainerAndForgetsTheBackgroundContexts) {
    auto store = open();
    auto container = store->persistentContainer();
    auto readWrite = store->backgroundReadWriteContext();
    auto readOnly = store->backgroundReadOnlyContext();
    ASSERT_TRUE(readWrite && readOnly);
    EXPECT_NE(readWrite, readOnly);
    // A second call returns the cached context instead of making a new one.
    EXPECT_EQ(store->backgroundReadWriteContext(), readWrite);
    // The read-only context uses the same merge settings that the first test checks on the view
    // context.
    EXPECT_TRUE(readOnly->automaticallyMergesChangesFromParent());
    EXPECT_EQ(readOnly->mergePolicy(), MergePolicy::MergeByPropertyObjectTrump);

    store->restart();
    EXPECT_NE(store->persistentContainer(), container);
    EXPECT_NE(store->backgroundReadWriteContext(), readWrite);
    EXPECT_NE(store->backgroundReadOnlyContext(), readOnly);
    EXPECT_EQ(store->backgroundReadWriteContext()->persistentStoreCoordinator(),
              store->persistentContainer()->persistentStoreCoordinator());
    store->persistentContainer()->persistentStoreCoordinator()->waitForPendingAdditions();  // before the folder goes
}

// When the Documents folder cannot be created, the container logs one line, keeps a single
// description at the default directory, and still stores and counts objects.
TEST_F(DatastoreTest, MissingDocumentsFolderKeepsTheDefaultStoreDescription) {
    TempDir data;
    ScopedEnvironment dataHome("XDG_DATA_HOME", data.path().string());
    // A plain file at the path used as the containers root makes creating any folder beneath it
    // fail.
    writeFile(data / "blocker", "a file where the app-group root should be");
    ScopedContainersRoot blocked(data / "blocker");
    ScopedLogCapture log;
    auto store = open();
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 can only match at the start, so this checks that the line begins with
    // the prefix and leaves the error text after it free.
    EXPECT_EQ(lines[0].rfind("Failed to create Documents directory: Error Domain=", 0), 0u) << lines[0];
    const auto& descriptions = store->persistentContainer()->persistentStoreDescriptions();
    ASSERT_EQ(descriptions.size(), 1u);
    EXPECT_EQ(descriptions[0]->url(), PersistentContainer::defaultDirectoryURL() / "VimoModel.sqlite");
    insertFasts(*store, 1);
    EXPECT_EQ(store->countObjectsWithEntityName("VimoFasting", nullptr), 1u);
}

// A store that cannot even be read, read-only, still stops the process.
TEST_F(DatastoreTest, AStoreThatCannotBeReadStopsTheProcess) {
    // The threadsafe style runs the death statement in a freshly started child process, which
    // matters once store threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& store)> damage;
    } cases[] = {
        {"a folder where the file should be", [](const auto& store) { std::filesystem::create_directories(store); }},
        {"not a database", [](const auto& store) { writeFile(store, std::string(8192, 'x')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case removes the Documents folder first, so the damage from the previous case is
        // gone.
        std::filesystem::remove_all(documents());
        c.damage(documents() / "VimoModel.sqlite");
        // The child opens the store and counts. The two-second sleep gives the asynchronous store
        // addition time to fail and end the process; if the statement instead finished normally,
        // the death test would fail.
        EXPECT_DEATH(
            {
                auto store = open();
                store->countObjectsWithEntityName("VimoDay", nullptr);
                std::this_thread::sleep_for(2s);
            },
            "Unresolved error Error Domain=NSCocoaErrorDomain Code=134030 .*, \\{NSSQLiteErrorDomain=");
    }
}

// A main-context save that fails validation ends the process. The Strict model comes from a test
// bundle, and the expected message shows its Item entity requires a name.
TEST(DatastoreFatal, AFailedMainContextSaveStopsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir resources;
    TestAppGroups groups;
    InfoPlist info;
    info.dataModelName = "Strict";
    TestBundle bundle(info, {strictModelFolder(resources.path())});
    auto store = DatastoreUtility::initInMemoryStore(false);
    // The Item is inserted with no name, so a required value stays empty.
    store->insertNewObjectWithEntityName("Item", nullptr);
    // Waiting for the pending additions means the save runs against an attached store.
    store->persistentContainer()->persistentStoreCoordinator()->waitForPendingAdditions();
    EXPECT_DEATH(store->saveContext(), "Unresolved error .*Item.name is a required value.*, \\{\\}");
}

}  // namespace
}  // namespace vimo::test

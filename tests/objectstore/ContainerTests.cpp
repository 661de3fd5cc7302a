/*
 * Tests the persistent container and managed object model against real SQLite files in temporary
 * folders. TestStore builds a container over the test model, whose "Local" configuration holds
 * Note and whose "Cloud" configuration holds the other entities, each in its own file.
 * loadRecording loads a container's stores and records, under the outcome's mutex, one pair per
 * description: its configuration and its error text, where empty text means the store loaded.
 * Asynchronous additions run on detached threads, so the tests either fetch, poll the outcome or
 * wait for all additions before checking. The model tests parse JSON and check entities,
 * relationships, which to-ones keep their target and which models are rejected.
 */
#include "TestStore.h"

#include "platform/foundation/Dispatch.h"
#include "platform/objectstore/Database.h"
#include "platform/objectstore/PersistentStoreCoordinator.h"
#include "tests/support/SqliteShell.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace platform;
using namespace platform::store;
using namespace std::chrono_literals;
using vimo::test::TempDir;
using vimo::test::TestStore;
using vimo::test::LoadOutcome;
using vimo::test::loadRecording;
using vimo::test::asynchronousLibrary;

namespace {

// Lists a file's user tables, leaving out SQLite's own tables and any whose name starts with "Z_".
// The backslash escapes the underscore, which LIKE would otherwise match as any single character.
std::vector<std::string> tablesIn(const std::filesystem::path& file) {
    Database db(file.string());
    Statement query(db.handle(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'Z\\_%' ESCAPE '\\' "
                                 "AND name NOT LIKE 'sqlite%' ORDER BY name");
    std::vector<std::string> names;
    while (query.step()) names.push_back(query.text(0));
    return names;
}

TEST(PersistentContainer, EachConfigurationGetsItsOwnWriteAheadLoggedFile) {
    TempDir dir;
    TestStore store(dir.path());
    store.insert("Note", {{"text", "local"}});
    store.insert("Book", {{"title", "cloud"}});
    // One save writes both files, with each entity going to the file of its configuration.
    store.context()->save();

    EXPECT_EQ(tablesIn(dir / "Local.sqlite"), std::vector<std::string>{"Note"});
    EXPECT_EQ(tablesIn(dir / "Cloud.sqlite"), (std::vector<std::string>{"Author", "Book", "Shelf", "Tag"}));
    for (const char* file : {"Local.sqlite", "Cloud.sqlite"}) {
        SCOPED_TRACE(file);
        Database db((dir / file).string());
        Statement mode(db.handle(), "PRAGMA journal_mode");
        ASSERT_TRUE(mode.step());
        // Read through a separate connection, "wal" shows that the mode is stored in the file
        // itself, not only set on the store's own connection.
        EXPECT_EQ(mode.text(0), "wal");
        // The -wal and -shm files exist beside each database while the store's connection is still
        // open.
        EXPECT_TRUE(std::filesystem::exists(dir / (std::string(file) + "-wal")));
        EXPECT_TRUE(std::filesystem::exists(dir / (std::string(file) + "-shm")));
    }
    // A fetch of either entity reaches its own file through the one connection.
    auto request = FetchRequest::fetchRequestWithEntityName("Note");
    EXPECT_EQ(store.context()->countForFetchRequest(request), 1u);
    auto stores = store.container->persistentStoreCoordinator()->persistentStores();
    ASSERT_EQ(stores.size(), 2u);
    // The coordinator lists stores in description order, Local first, and gives each a distinct
    // identifier.
    EXPECT_EQ(stores[0]->configurationName(), "Local");
    EXPECT_NE(stores[0]->identifier(), stores[1]->identifier());
}

TEST(PersistentContainer, DescriptionsKeepWhatWasSet) {
    auto container = PersistentContainer::persistentContainerWithName("Library", vimo::test::testModel());
    ASSERT_EQ(container->persistentStoreDescriptions().size(), 1u);
    const auto& standard = *container->persistentStoreDescriptions()[0];
    // The standard description is the container name plus ".sqlite" in the default directory, of
    // SQLite type, added synchronously.
    EXPECT_EQ(standard.url(), PersistentContainer::defaultDirectoryURL() / "Library.sqlite");
    EXPECT_EQ(standard.type(), NSSQLiteStoreType);
    EXPECT_FALSE(standard.shouldAddStoreAsynchronously());

    auto d = PersistentStoreDescription::persistentStoreDescriptionWithURL("/tmp/x.sqlite");
    d->setConfiguration("Cloud");
    d->setShouldMigrateStoreAutomatically(false);
    d->setShouldAddStoreAsynchronously(true);
    d->setOption(Value(true), NSPersistentHistoryTrackingKey);
    d->setCloudKitContainerOptions(CloudKitContainerOptions::initWithContainerIdentifier("iCloud.x"));
    EXPECT_EQ(d->configuration(), "Cloud");
    EXPECT_FALSE(d->shouldMigrateStoreAutomatically());
    // Inference stays at its default of true when only automatic migration is turned off; the two
    // settings are independent.
    EXPECT_TRUE(d->shouldInferMappingModelAutomatically());
    EXPECT_TRUE(d->shouldAddStoreAsynchronously());
    EXPECT_EQ(d->options().at(NSPersistentHistoryTrackingKey), Value(true));
    EXPECT_EQ(d->cloudKitContainerOptions()->containerIdentifier(), "iCloud.x");
}

TEST(PersistentContainer, AFetchDuringAnAsynchronousAdditionWaitsForIt) {
    TempDir dir;
    {
        TestStore writer(dir.path());
        writer.insert("Book", {{"title", "Dune"}});
        writer.context()->save();
    }
    // The delay keeps the additions in progress long enough for the fetch below to start before
    // they finish.
    PersistentStoreCoordinator::setAdditionDelayForTesting(300ms);
    auto container = asynchronousLibrary(dir.path());
    auto outcome = std::make_shared<LoadOutcome>();
    loadRecording(container, outcome);
    // Right after loading starts, no store has been added yet; this depends on the 300 ms delay.
    EXPECT_TRUE(container->persistentStoreCoordinator()->persistentStores().empty());  // still being added

    // The fetch waits for the additions to finish and then finds the book written by the earlier
    // container.
    auto books = container->viewContext()->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Book"));
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0]->valueForKey("title"), Value("Dune"));
    // By the time the fetch returns, both stores are in.
    EXPECT_EQ(container->persistentStoreCoordinator()->persistentStores().size(), 2u);
    auto reported = [&] {
        std::lock_guard lock(outcome->mutex);
        return outcome->reports.size();
    };
    // The completions run just after the additions are marked done.
    for (int i = 0; i < 200 && reported() < 2; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(reported(), 2u);
}

TEST(PersistentContainer, AdditionsUnderWayAreWaitedForWithTheDetachedThreads) {
    TempDir dir;
    PersistentStoreCoordinator::setAdditionDelayForTesting(100ms);
    auto container = asynchronousLibrary(dir.path());
    auto outcome = std::make_shared<LoadOutcome>();
    loadRecording(container, outcome);
    // A weak_ptr, so the test's own reference does not keep the coordinator alive.
    std::weak_ptr<PersistentStoreCoordinator> coordinator = container->persistentStoreCoordinator();
    // The container is dropped while both additions are still under way on their detached threads.
    container.reset();
    // After the detached threads end, both reports are in, even though no container remains to
    // receive them.
    platform::waitForDetachedThreads();
    {
        std::lock_guard lock(outcome->mutex);
        EXPECT_EQ(outcome->reports.size(), 2u);
    }
    // What the additions held is let go with them, the stores' files among it.
    EXPECT_TRUE(coordinator.expired());
}

TEST(PersistentContainer, EachFailedDescriptionIsReportedAndTheOthersLoad) {
    TempDir dir;
    // A 4096-byte file of 'x' is neither a folder nor a SQLite database, so it serves both as a
    // parent path and as a store file.
    vimo::test::writeFile(dir / "not-a-folder", std::string(4096, 'x'));
    struct Case {
        const char* name;
        std::filesystem::path url;
        std::string type;
        std::string configuration;
    } cases[] = {
        {"missing folder", dir / "missing" / "a.sqlite", NSSQLiteStoreType, "Cloud"},
        {"path under a file", dir / "not-a-folder" / "a.sqlite", NSSQLiteStoreType, "Cloud"},
        {"not a database", dir / "not-a-folder", NSSQLiteStoreType, "Cloud"},
        {"unknown configuration", dir / "b.sqlite", NSSQLiteStoreType, "Attic"},
        {"unknown type", dir / "c.sqlite", "Binary", "Cloud"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto container = PersistentContainer::persistentContainerWithName("Library", vimo::test::testModel());
        auto bad = PersistentStoreDescription::persistentStoreDescriptionWithURL(c.url);
        bad->setType(c.type);
        bad->setConfiguration(c.configuration);
        auto good = PersistentStoreDescription::persistentStoreDescriptionWithURL(dir / "good.sqlite");
        good->setConfiguration("Local");
        // The bad description comes first, so its failure must not stop the good one after it.
        container->setPersistentStoreDescriptions({bad, good});
        auto outcome = std::make_shared<LoadOutcome>();
        loadRecording(container, outcome);
        // Each description reports, a failure included; the good one reports empty text and
        // becomes the only store.
        ASSERT_EQ(outcome->reports.size(), 2u);
        EXPECT_NE(outcome->reports[0].second, "");
        EXPECT_EQ(outcome->reports[1].second, "");
        EXPECT_EQ(container->persistentStoreCoordinator()->persistentStores().size(), 1u);
    }
    // A container without a model fails its one description, and a fetch through its context then
    // throws StoreError instead of returning nothing.
    auto modelless = PersistentContainer::persistentContainerWithName("Library", nullptr);
    modelless->setPersistentStoreDescriptions({PersistentStoreDescription::persistentStoreDescriptionWithURL(dir / "modelless.sqlite")});
    auto outcome = std::make_shared<LoadOutcome>();
    loadRecording(modelless, outcome);
    ASSERT_EQ(outcome->reports.size(), 1u);
    EXPECT_NE(outcome->reports[0].second, "");
    EXPECT_THROW(modelless->viewContext()->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Book")),
                 StoreError);
}

TEST(PersistentContainer, NewAttributesMigrateOnlyWhenAllowed) {
    TempDir dir;
    {
        TestStore store(dir.path());
        store.insert("Note", {{"text", "kept"}});
        store.context()->save();
    }
    std::string extended = vimo::test::kTestModelJSON;
    // 34 is the length of the attribute text being found. It is replaced by the same text followed
    // by a new integer16 "stars" attribute on Note.
    extended.replace(extended.find(R"({"name": "text", "type": "string"})"), 34,
                     R"({"name": "text", "type": "string"}, {"name": "stars", "type": "integer16"})");
    auto model = ManagedObjectModel::fromJSON(extended);
    // Both passes open the same file. Without inference the new attribute makes the load report an
    // error; with it, the store is migrated and its row is kept.
    for (bool migrate : {false, true}) {
        SCOPED_TRACE(migrate ? "migrating" : "not migrating");
        auto container = PersistentContainer::persistentContainerWithName("Library", model);
        auto d = PersistentStoreDescription::persistentStoreDescriptionWithURL(dir / "Local.sqlite");
        d->setConfiguration("Local");
        d->setShouldInferMappingModelAutomatically(migrate);
        container->setPersistentStoreDescriptions({d});
        auto outcome = std::make_shared<LoadOutcome>();
        loadRecording(container, outcome);
        ASSERT_EQ(outcome->reports.size(), 1u);
        // The error text is streamed so a failure shows why the load did or did not succeed.
        EXPECT_EQ(outcome->reports[0].second.empty(), migrate) << outcome->reports[0].second;
        if (!migrate) continue;
        auto notes = container->viewContext()->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Note"));
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0]->valueForKey("text"), Value("kept"));
        // The migrated row has no value for the new attribute, so it reads as null.
        EXPECT_TRUE(notes[0]->valueForKey("stars").isNull());
    }
}

TEST(PersistentContainer, ACompleteStoreLoadsAndReadsWhileAnotherConnectionHoldsTheWriteLock) {
    TempDir dir;
    {
        TestStore store(dir.path());
        store.insert("Note", {{"text", "kept"}});
        store.insert("Book", {{"title", "Dune"}});
        store.context()->save();
    }
    struct Case {
        const char* file;
        const char* uncommitted;
    } cases[] = {
        {"Local.sqlite", "INSERT INTO Note (text) VALUES ('uncommitted')"},
        {"Cloud.sqlite", "INSERT INTO Book (title) VALUES ('uncommitted')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A second connection writes inside an open transaction without committing, holding the
        // write lock throughout the load.
        Database writer((dir / c.file).string());
        Transaction held(writer);
        writer.execute(c.uncommitted);
        auto start = std::chrono::steady_clock::now();
        // The reader loads both stores over files that are already complete, so loading needs no
        // write lock.
        TestStore reader(dir.path());
        // Only committed rows are read: the uncommitted insert stays invisible to the reader.
        EXPECT_EQ(reader.texts("Note", nullptr, "text", "text"), std::vector<std::string>{"kept"});
        EXPECT_EQ(reader.texts("Book", nullptr, "title", "title"), std::vector<std::string>{"Dune"});
        // Waiting for the lock would take the busy timeout and then fail.
        EXPECT_LT(std::chrono::steady_clock::now() - start, kBusyTimeout / 2);
    }
}

TEST(PersistentContainer, AnIndexWithTheOldCaseFoldCollationStillOpensAndGoesWhenTheSchemaIsWritten) {
    TempDir dir;
    std::filesystem::path cloud = dir / "Cloud.sqlite";
    {
        TestStore store(dir.path());
        store.insert("Shelf", {{"name", "b"}});
        store.insert("Shelf", {{"name", "A"}});
        store.context()->save();
    }
    // A store written by this code leaves nothing the shell cannot read.
    EXPECT_EQ(vimo::test::unreadableInSqliteShell(cloud), std::vector<std::string>{});
    {
        // As earlier versions stored it, which the shell cannot read.
        Database db(cloud.string());
        db.execute(R"(DROP INDEX "Z_Shelf_IDX_byName")");
        db.execute(R"(CREATE INDEX "Z_Shelf_IDX_byName" ON "Shelf" ("name" COLLATE CASEFOLD))");
    }
    // With the CASEFOLD index in place, the shell reports the file as unreadable.
    ASSERT_NE(vimo::test::unreadableInSqliteShell(cloud), std::vector<std::string>{});
    {
        // Otherwise complete: opened without the write lock, the index kept.
        TestStore store(dir.path());
        // Inserting and saving still work with the old index present.
        store.insert("Shelf", {{"name", "c"}});
        store.context()->save();
        auto request = FetchRequest::fetchRequestWithEntityName("Shelf");
        request.sortDescriptors = {
            SortDescriptor::sortDescriptorWithKey("name", true, SortDescriptor::Comparator::CaseInsensitiveCompare)};
        std::vector<std::string> names;
        for (const auto& o : store.context()->executeFetchRequest(request)) names.push_back(*o->stringForKey("name"));
        EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "c"}));
    }
    // Opening and writing rows leave the old index in place; only a schema change replaces it.
    EXPECT_NE(vimo::test::unreadableInSqliteShell(cloud), std::vector<std::string>{});
    // A new attribute takes the write lock, and the index is replaced with it.
    std::string extended = vimo::test::kTestModelJSON;
    const std::string width = R"({"name": "width", "type": "double", "default": 1.5})";
    // Adds a string "colour" right after the "width" attribute in the model JSON, a schema change
    // to the Cloud file.
    extended.replace(extended.find(width), width.size(), width + R"(, {"name": "colour", "type": "string"})");
    auto container = PersistentContainer::persistentContainerWithName("Library", ManagedObjectModel::fromJSON(extended));
    auto d = PersistentStoreDescription::persistentStoreDescriptionWithURL(cloud);
    d->setConfiguration("Cloud");
    container->setPersistentStoreDescriptions({d});
    auto outcome = std::make_shared<LoadOutcome>();
    loadRecording(container, outcome);
    ASSERT_EQ(outcome->reports.size(), 1u);
    // Empty error text: the schema write succeeded despite the old index.
    EXPECT_EQ(outcome->reports[0].second, "");
    // The shell reads the file again, and all three shelves survive the schema change.
    EXPECT_EQ(vimo::test::unreadableInSqliteShell(cloud), std::vector<std::string>{});
    EXPECT_EQ(container->viewContext()->countForFetchRequest(FetchRequest::fetchRequestWithEntityName("Shelf")), 3u);
}

TEST(PersistentContainer, StoresKeepTheOrderOfTheirDescriptionsWhicheverLoadsFirst) {
    TempDir dir;
    // The first store cannot create its tables until this lock goes, so the
    // second one finishes loading first.
    auto blocker = std::make_unique<Database>((dir / "Local.sqlite").string());
    // WAL is set on the blocker's own connection before its transaction begins.
    blocker->execute("PRAGMA journal_mode=WAL");
    auto held = std::make_unique<Transaction>(*blocker);
    auto container = asynchronousLibrary(dir.path());
    auto outcome = std::make_shared<LoadOutcome>();
    loadRecording(container, outcome);
    // Waits without limit for the first report, which the comment above expects to be Cloud's.
    for (;;) {
        std::this_thread::sleep_for(10ms);
        std::lock_guard lock(outcome->mutex);
        if (!outcome->reports.empty()) break;
    }
    // Releasing the transaction and the connection lets the Local store create its tables and
    // finish.
    held.reset();
    blocker.reset();
    // Waits for every addition in the process, so both stores are in before they are listed.
    PersistentStoreCoordinator::waitForAllAdditionsInProcess();
    auto stores = container->persistentStoreCoordinator()->persistentStores();
    ASSERT_EQ(outcome->reports.size(), 2u);
    // Cloud reported first, yet the list of stores keeps description order, Local first.
    EXPECT_EQ(outcome->reports[0].first, "Cloud");
    ASSERT_EQ(stores.size(), 2u);
    EXPECT_EQ(stores[0]->configurationName(), "Local");
    EXPECT_EQ(stores[1]->configurationName(), "Cloud");
}

TEST(PersistentContainer, InMemoryStoreIsSharedByTheContainersContextsOnly) {
    // TestStore without a folder gives an in-memory store, as the type check below shows.
    TestStore first;
    TestStore second;
    first.insert("Book", {{"title", "Dune"}});
    first.context()->save();
    auto request = FetchRequest::fetchRequestWithEntityName("Book");
    // A background context of the same container sees the saved book.
    EXPECT_EQ(first.container->newBackgroundContext()->countForFetchRequest(request), 1u);
    // A second container sees none of it: each in-memory store belongs to its own container.
    EXPECT_EQ(second.context()->countForFetchRequest(request), 0u);
    EXPECT_EQ(first.container->persistentStoreCoordinator()->persistentStores()[0]->type(), NSInMemoryStoreType);
}

TEST(ManagedObjectModel, ReadsTheModelFolder) {
    TempDir dir;
    vimo::test::writeFile(dir / "Library.momd" / "model.json", vimo::test::kTestModelJSON);
    // Reads model.json inside the .momd folder.
    auto model = ManagedObjectModel::initWithContentsOfURL(dir / "Library.momd");
    ASSERT_TRUE(model);
    std::vector<std::string> names;
    for (const auto& e : model->entities()) names.push_back(e->name);
    // Entities keep the order they have in the JSON.
    EXPECT_EQ(names, (std::vector<std::string>{"Shelf", "Book", "Author", "Tag", "Note"}));
    EXPECT_EQ(model->entitiesForConfiguration("Local"), std::vector<std::string>{"Note"});
    // An empty configuration name gives all five entities.
    EXPECT_EQ(model->entitiesForConfiguration("").size(), 5u);
    const auto& books = *model->entityNamed("Shelf")->relationshipNamed("books");
    EXPECT_TRUE(books.toMany);
    EXPECT_EQ(books.deleteRule, DeleteRule::Cascade);
    EXPECT_EQ(model->entityNamed("Book")->attributeNamed("rating")->type, AttributeType::Float);
    EXPECT_FALSE(model->entityNamed("Book")->attributeNamed("title")->optional);

    // A missing folder or malformed JSON gives null here, whereas fromJSON reports bad input by
    // throwing StoreError.
    EXPECT_EQ(ManagedObjectModel::initWithContentsOfURL(dir / "Missing.momd"), nullptr);
    vimo::test::writeFile(dir / "Broken.momd" / "model.json", "{\"entities\": [");
    EXPECT_EQ(ManagedObjectModel::initWithContentsOfURL(dir / "Broken.momd"), nullptr);
}

TEST(ManagedObjectModel, ToOnesKeepTheirTargetsUnlessTheyCouldFormARing) {
    // Day 1—1 Weight, Day 1—n Meal, Meal n—1 Food, Food n—1 Food (a parent), Food n—1 Brand 1—1 Logo n—1 Food.
    auto model = ManagedObjectModel::fromJSON(R"({"entities": [
        {"name": "Day", "relationships": [{"name": "weight", "destination": "Weight", "inverse": "day"},
                                          {"name": "meals", "destination": "Meal", "inverse": "day", "toMany": true}]},
        {"name": "Weight", "relationships": [{"name": "day", "destination": "Day", "inverse": "weight"}]},
        {"name": "Meal", "relationships": [{"name": "day", "destination": "Day", "inverse": "meals"},
                                           {"name": "food", "destination": "Food"}]},
        {"name": "Food", "relationships": [{"name": "parent", "destination": "Food"},
                                           {"name": "brand", "destination": "Brand"}]},
        {"name": "Brand", "relationships": [{"name": "logo", "destination": "Logo"}]},
        {"name": "Logo", "relationships": [{"name": "food", "destination": "Food"}]}]})");
    struct Case {
        const char* entity;
        const char* relationship;
        bool kept;
    } cases[] = {
        {"Meal", "day", true},     {"Meal", "food", true},    {"Day", "weight", false}, {"Weight", "day", false},
        {"Food", "parent", false}, {"Food", "brand", false},  {"Brand", "logo", false},  {"Logo", "food", false},
        {"Day", "meals", false},
    };
    // Traced: only Meal's to-ones keep their targets. Day and Weight point at each other, forming
    // a ring, so both are dropped. Food.parent points back to Food. Food to Brand to Logo to Food
    // forms a ring of three, so all three are dropped. The to-many Day.meals is never kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entity) + "." + c.relationship);
        EXPECT_EQ(model->entityNamed(c.entity)->relationshipNamed(c.relationship)->keepsTarget, c.kept);
    }
}

TEST(ManagedObjectModel, RejectsInconsistentModels) {
    // Each model breaks one rule. In order: the root is not an object, an entity has no name, an
    // entity name is repeated, an attribute type is unknown, and an attribute name is repeated.
    // Then an attribute is named Z_PK, a default does not fit its type, a destination does not
    // exist, and an inverse is missing. The rest cover an unknown delete rule, inverses that do
    // not pair up, an index on a missing attribute, an empty index, and a configuration naming an
    // unknown entity.
    const char* cases[] = {
        R"([])",
        R"({"entities": [{"attributes": []}]})",
        R"({"entities": [{"name": "A"}, {"name": "A"}]})",
        R"({"entities": [{"name": "A", "attributes": [{"name": "x", "type": "colour"}]}]})",
        R"({"entities": [{"name": "A", "attributes": [{"name": "x", "type": "string"}, {"name": "x", "type": "string"}]}]})",
        R"({"entities": [{"name": "A", "attributes": [{"name": "Z_PK", "type": "string"}]}]})",
        R"({"entities": [{"name": "A", "attributes": [{"name": "x", "type": "integer16", "default": "one"}]}]})",
        R"({"entities": [{"name": "A", "relationships": [{"name": "b", "destination": "B"}]}]})",
        R"({"entities": [{"name": "A", "relationships": [{"name": "b", "destination": "A", "inverse": "c"}]}]})",
        R"({"entities": [{"name": "A", "relationships": [{"name": "b", "destination": "A", "deleteRule": "explode"}]}]})",
        R"({"entities": [{"name": "A", "relationships": [{"name": "b", "destination": "A", "inverse": "c"},
                                                          {"name": "c", "destination": "A", "inverse": "d"},
                                                          {"name": "d", "destination": "A", "inverse": "c"}]}]})",
        R"({"entities": [{"name": "A", "indexes": [{"name": "i", "elements": ["missing"]}]}]})",
        R"({"entities": [{"name": "A", "indexes": [{"name": "i", "elements": []}]}]})",
        R"({"entities": [{"name": "A"}], "configurations": {"Local": ["B"]}})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        try {
            ManagedObjectModel::fromJSON(json);
            // Reached only if fromJSON accepted the model.
            ADD_FAILURE() << "accepted";
        } catch (const StoreError& error) {
            // Any StoreError is caught, but the code must be InvalidModel.
            EXPECT_TRUE(error.is(StoreErrorCode::InvalidModel)) << error.description();
        }
    }
}

}  // namespace

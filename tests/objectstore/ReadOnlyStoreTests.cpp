#include "TestStore.h"

#include "platform/foundation/RequestScope.h"
#include "platform/foundation/SystemLog.h"
#include "platform/objectstore/Database.h"
#include "tests/support/PrivateMounts.h"
#include "tests/support/TempDir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using namespace platform::store;
using vimo::test::asynchronousLibrary;
using vimo::test::LoadOutcome;
using vimo::test::PrivateMounts;
using vimo::test::TempDir;
using vimo::test::TestStore;
namespace fs = std::filesystem;

namespace platform::store {
void PrintTo(StoreAccess access, std::ostream* out) {
    *out << (access == StoreAccess::ReadWrite ? "ReadWrite" : access == StoreAccess::ReadOnly ? "ReadOnly" : "Immutable");
}
}  // namespace platform::store

namespace {

const std::vector<std::string> kNotes{"local"};
const std::vector<std::string> kBooks{"Dune", "Emma"};

// The library as the store leaves it when the last connection closes: every
// row in the two main files, beside their checkpointed -wal and -shm.
void writeLibrary(const fs::path& dir) {
    TestStore store(dir);
    auto shelf = store.insert("Shelf", {{"name", "Kitchen"}});
    for (const auto& title : kBooks) store.insert("Book", {{"title", title}})->setRelatedObject(shelf, "shelf");
    store.insert("Note", {{"text", kNotes[0]}});
    store.context()->save();
}

// The state before a store's first connection: no -wal or -shm yet.
void removeWriteAheadLogs(const fs::path& dir) {
    for (const char* store : {"Local.sqlite", "Cloud.sqlite"})
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(dir / (std::string(store) + suffix));
}

// Adds a row to the table and closes without a checkpoint, as a writer that
// is killed does: the row is in the file's -wal alone.
void commitToWriteAheadLogOnly(const fs::path& file, const std::string& table, const std::string& row) {
    auto countInMainFile = [&] {
        Database mainFileAlone(fileURI(file, "mode=ro&immutable=1"));
        Statement count(mainFileAlone.handle(), "SELECT count(*) FROM " + table);
        return count.step() ? count.integer(0) : -1;
    };
    int64_t before = countInMainFile();
    {
        Database db(file.string());
        sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        db.persistWriteAheadLog("main");
        db.execute("INSERT INTO " + table + " " + row);
    }
    ASSERT_EQ(countInMainFile(), before) << "the row reached the main file";
}

std::vector<std::string> texts(const ManagedObjectContextPtr& context, const std::string& entity, const std::string& key,
                               const char* predicate = nullptr) {
    auto request = FetchRequest::fetchRequestWithEntityName(entity);
    if (predicate) request.predicate = Predicate::predicateWithFormat(predicate, {});
    request.sortDescriptors = {SortDescriptor::sortDescriptorWithKey(key, true)};
    std::vector<std::string> out;
    for (const auto& object : context->executeFetchRequest(request)) out.push_back(object->stringForKey(key).value_or(""));
    return out;
}

// Opens the library in `dir` as the widgets do, with its stores added
// asynchronously, and checks what it reads and how each store was opened.
void expectLibrary(const fs::path& dir, std::vector<StoreAccess> access, const std::vector<std::string>& notes,
                   const std::vector<std::string>& books) {
    auto container = asynchronousLibrary(dir);
    auto outcome = std::make_shared<LoadOutcome>();
    vimo::test::loadRecording(container, outcome);
    auto context = container->viewContext();
    EXPECT_EQ(texts(context, "Note", "text"), notes);
    EXPECT_EQ(texts(context, "Book", "title", "shelf.name == 'Kitchen'"), books);
    {
        // As a widget's request reads: in one read transaction.
        RequestScope request;
        EXPECT_EQ(texts(context, "Book", "title", "shelf.name == 'Kitchen'"), books);
        EXPECT_EQ(texts(context, "Note", "text"), notes);
    }
    std::vector<StoreAccess> opened;
    for (const auto& store : container->persistentStoreCoordinator()->persistentStores()) opened.push_back(store->access());
    EXPECT_EQ(opened, access);
    PersistentStoreCoordinator::waitForAllAdditionsInProcess();
    for (const auto& [configuration, error] : outcome->reports) EXPECT_EQ(error, "") << configuration;
}

TEST(ReadOnlyStore, AStoreOnReadOnlyMediaOrAFullDiskIsReadAsItIs) {
    auto mounts = PrivateMounts::enter();
    if (!mounts) GTEST_SKIP() << "needs mounts of its own: " << PrivateMounts::whyUnavailable();
    using Access = std::vector<StoreAccess>;
    const Access immutable{StoreAccess::Immutable, StoreAccess::Immutable};
    struct Case {
        const char* name;
        // Leaves the library on the medium; returns the folder that holds it.
        std::function<fs::path(const fs::path& dir)> arrange;
        Access access;
        std::vector<std::string> notes;
        std::vector<std::string> books;
    } cases[] = {
        {"read-only folder, before the first connection",
         [&](const fs::path& dir) {
             writeLibrary(dir);
             removeWriteAheadLogs(dir);
             mounts->makeReadOnly(dir);
             return dir;
         },
         immutable, kNotes, kBooks},
        {"read-only folder, the last commits only in the -wal files",
         [&](const fs::path& dir) {
             writeLibrary(dir);
             commitToWriteAheadLogOnly(dir / "Local.sqlite", "Note", "(text) VALUES ('late')");
             commitToWriteAheadLogOnly(dir / "Cloud.sqlite", "Book", "(title, shelf) SELECT 'Walden', Z_PK FROM Shelf");
             mounts->makeReadOnly(dir);
             return dir;
         },
         Access{StoreAccess::ReadOnly, StoreAccess::ReadOnly}, {"late", "local"}, {"Dune", "Emma", "Walden"}},
        {"full disk, before the first connection",
         [&](const fs::path& dir) {
             writeLibrary(dir);
             fs::path disk = dir / "disk";
             fs::create_directory(disk);
             mounts->mountSmallFileSystem(disk, 1 << 20);
             for (const char* store : {"Local.sqlite", "Cloud.sqlite"}) fs::copy_file(dir / store, disk / store);
             vimo::test::fillFileSystem(disk);
             return disk;
         },
         immutable, kNotes, kBooks},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::path folder = c.arrange(dir.path());
        expectLibrary(folder, c.access, c.notes, c.books);
        mounts->unmount(folder);
    }
}

// Without mounts of its own: SQLite opens no -shm through a symbolic link,
// so it can make none for that store, as on read-only media before the first
// connection; the other store of the same connection is written as before.
TEST(ReadOnlyStore, EachStoreKeepsItsOwnAccessOnEveryConnection) {
    TempDir dir;
    writeLibrary(dir.path());
    removeWriteAheadLogs(dir.path());
    fs::create_symlink(dir / "elsewhere", dir / "Local.sqlite-shm");
    ScopedLogCapture log;
    expectLibrary(dir.path(), {StoreAccess::Immutable, StoreAccess::ReadWrite}, kNotes, kBooks);
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("CoreData: " + (dir / "Local.sqlite").string() + " cannot be opened for writing (", 0), 0u)
        << lines[0];
    EXPECT_TRUE(lines[0].ends_with("); reading its main file alone, read-only")) << lines[0];

    // A background context opens its own connection with the same accesses.
    auto container = asynchronousLibrary(dir.path());
    vimo::test::loadRecording(container, std::make_shared<LoadOutcome>());
    auto background = container->newBackgroundContext();
    background->performAndWait([&] {
        background->insertNewObjectForEntityForName("Book")->setValue(Value("Ulysses"), "title");
        EXPECT_NO_THROW(background->save());
        background->insertNewObjectForEntityForName("Note")->setValue(Value("refused"), "text");
        EXPECT_THROW(background->save(), StoreError);
    });
    EXPECT_EQ(texts(container->viewContext(), "Book", "title"), (std::vector<std::string>{"Dune", "Emma", "Ulysses"}));
    EXPECT_EQ(texts(container->viewContext(), "Note", "text"), kNotes);
}

// A store that cannot be written is never brought up to the model: what it
// lacks stays missing, the fetches that need it fail, and the rest answers.
// SQLite reads a WAL file whose -shm it may only read (here a folder), but
// writes nothing to it.
TEST(ReadOnlyStore, AnIncompleteSchemaIsReadAsFarAsItGoes) {
    TempDir dir;
    writeLibrary(dir.path());
    {
        Database local((dir / "Local.sqlite").string());
        local.execute("DROP TABLE Note");
        Database cloud((dir / "Cloud.sqlite").string());
        cloud.execute("ALTER TABLE Book DROP COLUMN rating");
    }
    removeWriteAheadLogs(dir.path());
    for (const char* store : {"Local.sqlite", "Cloud.sqlite"}) fs::create_directory(dir / (std::string(store) + "-shm"));

    auto container = asynchronousLibrary(dir.path());
    auto outcome = std::make_shared<LoadOutcome>();
    vimo::test::loadRecording(container, outcome);
    auto context = container->viewContext();
    {
        // Within one request, the failed fetches leave the others answering.
        RequestScope request;
        EXPECT_EQ(texts(context, "Shelf", "name"), std::vector<std::string>{"Kitchen"});
        EXPECT_THROW(context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Note")), StoreError);
        EXPECT_THROW(context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Book")), StoreError);
        EXPECT_EQ(texts(context, "Shelf", "name"), std::vector<std::string>{"Kitchen"});
    }
    for (const auto& store : container->persistentStoreCoordinator()->persistentStores())
        EXPECT_EQ(store->access(), StoreAccess::ReadOnly) << store->configurationName();
    PersistentStoreCoordinator::waitForAllAdditionsInProcess();
    for (const auto& [configuration, error] : outcome->reports) EXPECT_EQ(error, "") << configuration;

    Database local(fileURI(dir / "Local.sqlite", "mode=ro"));
    Statement note(local.handle(), "SELECT count(*) FROM sqlite_master WHERE name = 'Note'");
    ASSERT_TRUE(note.step());
    EXPECT_EQ(note.integer(0), 0);
}

TEST(ReadOnlyStore, AStoreThatCannotBeReadAtAllStillFailsToLoad) {
    auto mounts = PrivateMounts::enter();
    if (!mounts) GTEST_SKIP() << "needs mounts of its own: " << PrivateMounts::whyUnavailable();
    struct Case {
        const char* name;
        std::function<void(const fs::path& local)> damage;
        const char* error;
    } cases[] = {
        {"not a database", [](const fs::path& local) { vimo::test::writeFile(local, std::string(8192, 'x')); },
         "file is not a database"},
        {"no store", [](const fs::path& local) { vimo::test::writeFile(local, ""); }, "no such table: Z_METADATA"},
        {"missing", [](const fs::path& local) { fs::remove(local); }, "unable to open database file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeLibrary(dir.path());
        removeWriteAheadLogs(dir.path());
        c.damage(dir / "Local.sqlite");
        mounts->makeReadOnly(dir.path());
        {
            auto container = asynchronousLibrary(dir.path());
            auto outcome = std::make_shared<LoadOutcome>();
            vimo::test::loadRecording(container, outcome);
            EXPECT_EQ(texts(container->viewContext(), "Book", "title"), kBooks);
            PersistentStoreCoordinator::waitForAllAdditionsInProcess();
            std::lock_guard lock(outcome->mutex);
            ASSERT_EQ(outcome->reports.size(), 2u);
            for (const auto& [configuration, error] : outcome->reports) {
                if (configuration == "Local") EXPECT_NE(error.find(c.error), std::string::npos) << error;
                else EXPECT_EQ(error, "");
            }
        }
        mounts->unmount(dir.path());
    }
}

}  // namespace

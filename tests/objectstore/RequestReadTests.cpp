// What a context reads within one request of a serving program, beside
// another connection that commits to the store files meanwhile.
#include "TestStore.h"

#include "platform/foundation/RequestScope.h"
#include "platform/objectstore/Database.h"
#include "tests/support/TempDir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace platform;
using namespace platform::store;
using vimo::test::TempDir;
using vimo::test::TestStore;
namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Another process's connection to one store file. It never waits for a
// lock: a commit that a reader held up would fail at once.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& file) : db_(file.string()) { sqlite3_busy_timeout(db_.handle(), 0); }
    void commit(const std::string& sql) { db_.execute("BEGIN IMMEDIATE; " + sql + "; COMMIT"); }
    // Whether the whole -wal can be copied into the file and emptied now,
    // which no connection reading a snapshot of it allows.
    bool checkpointsEverything() {
        Statement checkpoint(db_.handle(), "PRAGMA wal_checkpoint(TRUNCATE)");
        return checkpoint.step() && checkpoint.integer(0) == 0;
    }

private:
    Database db_;
};

Texts texts(const ManagedObjectContextPtr& context, const std::string& entity, const std::string& key,
            const char* predicate = nullptr) {
    auto request = FetchRequest::fetchRequestWithEntityName(entity);
    if (predicate) request.predicate = Predicate::predicateWithFormat(predicate, {});
    request.sortDescriptors = {SortDescriptor::sortDescriptorWithKey(key, true)};
    Texts out;
    for (const auto& object : context->executeFetchRequest(request)) out.push_back(object->stringForKey(key).value_or(""));
    return out;
}

Texts texts(const std::vector<ManagedObjectPtr>& objects, const std::string& key) {
    Texts out;
    for (const auto& object : objects) out.push_back(object->stringForKey(key).value_or(""));
    std::sort(out.begin(), out.end());
    return out;
}

// A shelf "Kitchen" with "Dune" and "Emma" in the "Cloud" file, a note
// "first" in the "Local" one.
class RequestReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto shelf = store.insert("Shelf", {{"name", "Kitchen"}});
        for (const char* title : {"Dune", "Emma"}) store.insert("Book", {{"title", title}})->setRelatedObject(shelf, "shelf");
        store.insert("Note", {{"text", "first"}});
        store.context()->save();
    }

    TempDir dir;
    TestStore store{dir.path()};
    OtherConnection cloud{dir / "Cloud.sqlite"};
    OtherConnection local{dir / "Local.sqlite"};
};

TEST_F(RequestReadTest, EveryReadOfARequestSeesTheStateOfItsFirstRead) {
    auto context = store.container->newBackgroundContext();
    {
        RequestScope request;
        auto shelves = context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Shelf"));
        ASSERT_EQ(shelves.size(), 1u);
        cloud.commit(
            "UPDATE Shelf SET name = 'Hall'; UPDATE Book SET title = title || ' (2)';"
            "INSERT INTO Book (title, shelf) SELECT 'Walden', Z_PK FROM Shelf");
        local.commit("UPDATE Note SET text = 'second'");
        EXPECT_EQ(shelves[0]->stringForKey("name"), "Kitchen");
        EXPECT_EQ(texts(context, "Book", "title"), (Texts{"Dune", "Emma"}));
        EXPECT_EQ(texts(shelves[0]->relatedObjectsForKey("books"), "title"), (Texts{"Dune", "Emma"}));
        EXPECT_EQ(context->countForFetchRequest(FetchRequest::fetchRequestWithEntityName("Book")), 2u);
        // Read for the first time after the commits, the other file too shows
        // the state of the request's start.
        EXPECT_EQ(texts(context, "Note", "text"), Texts{"first"});
    }
    EXPECT_EQ(texts(context, "Shelf", "name"), Texts{"Hall"});
    EXPECT_EQ(texts(context, "Book", "title", "shelf.name == 'Hall'"), (Texts{"Dune (2)", "Emma (2)", "Walden"}));
    EXPECT_EQ(texts(context, "Note", "text"), Texts{"second"});
}

TEST_F(RequestReadTest, ARequestLetsGoOfItsSnapshotHoweverItEnds) {
    auto main = store.context();
    auto background = store.container->newBackgroundContext();
    // Commits still in the -wal files, which the request's snapshots then read.
    cloud.commit("UPDATE Shelf SET name = 'Hall'");
    local.commit("UPDATE Note SET text = 'second'");
    try {
        RequestScope request;
        EXPECT_EQ(texts(main, "Shelf", "name"), Texts{"Hall"});
        background->performAndWait([&] { EXPECT_EQ(texts(background, "Note", "text"), Texts{"second"}); });
        // A fetch that fails leaves the others in the same snapshot.
        EXPECT_THROW(texts(main, "Book", "title", "colour == 1"), StoreError);
        cloud.commit("UPDATE Shelf SET name = 'Attic'");
        EXPECT_EQ(texts(main, "Shelf", "name"), Texts{"Hall"});
        EXPECT_FALSE(cloud.checkpointsEverything());
        EXPECT_FALSE(local.checkpointsEverything());
        throw std::runtime_error("the request fails");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(cloud.checkpointsEverything());
    EXPECT_TRUE(local.checkpointsEverything());
    EXPECT_EQ(texts(main, "Shelf", "name"), Texts{"Attic"});
    background->performAndWait([&] { EXPECT_EQ(texts(background, "Shelf", "name"), Texts{"Attic"}); });
}

TEST_F(RequestReadTest, ASaveWithinARequestWritesOverTheNewestCommit) {
    auto context = store.container->newBackgroundContext();
    RequestScope request;
    auto shelves = context->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Shelf"));
    ASSERT_EQ(shelves.size(), 1u);
    cloud.commit("UPDATE Book SET title = 'Dune (2)' WHERE title = 'Dune'");
    shelves[0]->setValue(Value("Hall"), "name");
    ASSERT_NO_THROW(context->save());
    EXPECT_EQ(texts(context, "Book", "title", "shelf.name == 'Hall'"), (Texts{"Dune (2)", "Emma"}));
}

}  // namespace

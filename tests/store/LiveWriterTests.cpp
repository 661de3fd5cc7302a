// The widget queries beside a host app that writes to the same store files
// from another process.
#include "WidgetQueriesFixture.h"

#include "store/VimoDay.h"
#include "store/VimoFasting.h"
#include "store/VimoFoodPresentable.h"
#include "store/VimoMeal.h"
#include "store/VimoRecipe.h"
#include "tests/support/SqliteShell.h"
#include "tests/support/StoreWriterProcess.h"

#include "platform/objectstore/Database.h"

#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace vimo::test {
namespace {

using Clock = std::chrono::steady_clock;
using platform::store::kBusyTimeout;

using Writer = StoreWriterProcess;

// Whether some connection holds the write lock of the file now.
bool writeLockIsHeld(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // A zero busy timeout makes BEGIN IMMEDIATE fail at once with SQLITE_BUSY when another
    // connection holds the lock, instead of waiting.
    sqlite3_busy_timeout(db, 0);
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // On success this connection took the lock itself, so it releases it and the function reports
    // false.
    if (rc == SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return rc == SQLITE_BUSY;
}

// Reads the whole file byte for byte, so the store files can be compared before and after an open.
std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What the seven widget queries answer, by uuid.
struct Answers {
    // One list per query, in the order ask fills them. The defaulted == compares all seven, so any
    // single difference fails the match.
    std::vector<std::string> day, running, today, before, recent, foods, recipes;
    bool operator==(const Answers&) const = default;
};

// Lets gtest print both sides of a failed Answers comparison as seven bracketed lists of uuids.
void PrintTo(const Answers& a, std::ostream* out) {
    for (const auto* list : {&a.day, &a.running, &a.today, &a.before, &a.recent, &a.foods, &a.recipes}) {
        *out << "[";
        for (const auto& uuid : *list) *out << uuid << " ";
        *out << "] ";
    }
}

// Runs all seven widget queries for the fixture's day. The day query only records whether a day
// was found, and a favorite food without a uuid shows as "?".
Answers ask(WidgetPersistentStore& store) {
    platform::Date today = localDate("2026-03-05");
    Answers out;
    if (store.getDayWithDate(today)) out.day.push_back("day");
    out.running = uuids(store.getNonCompleteFastings());
    out.today = uuids(store.getFastingsForDate(today));
    out.before = uuids(store.getFastingsBeforeDate(today));
    out.recent = uuids(store.fetchRecentMeals());
    for (const auto& food : store.fetchFavoriteFoods()) out.foods.push_back(food->uuid().value_or("?"));
    out.recipes = uuids(store.fetchFavoriteRecipes());
    return out;
}

class LiveWriterTest : public WidgetQueriesTest {
protected:
    // Writes a day with a breakfast meal, a running fast, two ended fasts, a favorite food and a
    // favorite recipe. The fast that ends on the queried day shows in today's list beside the
    // running one, while the older one shows only in the before list.
    void SetUp() override {
        f.day("2026-03-05").meal({.at = "08:00", .uuid = "breakfast"});
        f.fast({.start = "2026-03-05 06:00", .isFastEnded = false, .uuid = "running"});
        f.fast({.start = "2026-03-04 20:00", .end = "2026-03-05 04:00", .isFastEnded = true, .uuid = "lastNight"});
        f.fast({.start = "2026-03-03 20:00", .end = "2026-03-04 04:00", .isFastEnded = true, .uuid = "earlier"});
        f.favoriteFood({.name = "Almonds", .uuid = "almonds"});
        f.recipe({.name = "apple pie", .favorite = true, .addedToDay = false, .uuid = "pie"});
        f.write();
        committed = {{"day"}, {"running"}, {"lastNight", "running"}, {"earlier"}, {"breakfast"}, {"almonds"}, {"pie"}};
    }
    std::filesystem::path cloudFile() const { return f.documents() / "VimoModel.sqlite"; }
    std::filesystem::path localFile() const { return f.documents() / "VimoModelLocal.sqlite"; }
    // A store opened as a widget opens it: a fresh utility over the container.
    static std::shared_ptr<WidgetPersistentStore> openAsWidget() {
        return WidgetPersistentStore::initPersistentService(DatastoreUtility::initInMemoryStore(false));
    }

    Answers committed;
};

// Changes that no widget may see while they are not committed: new rows in
// every queried table of the "Cloud" store and the removal of the meal; one
// row in the "Local" store's table.
std::string uncommittedCloudChanges() {
    // The fasting start goes into the startDate column as seconds since the reference date.
    std::string start = std::to_string(localDate("2026-03-05 07:00").timeIntervalSinceReferenceDate());
    return "INSERT INTO VimoFasting (isFastEnded, startDate, uuid) VALUES (0, " + start + ", 'uncommitted');"
           "INSERT INTO VimoRecipe (name, favorite, addedToDay, uuid) VALUES ('Apple tart', 1, 0, 'uncommitted');"
           "INSERT INTO FavoriteFood (name, uuid) VALUES ('Cashews', 'uncommitted');"
           "DELETE FROM VimoMeal;";
}
constexpr const char* kUncommittedLocalChange = "INSERT INTO FoodImageData (foodUUID) VALUES ('uncommitted');";

TEST_F(LiveWriterTest, QueriesAnswerCommittedDataAtOnceWhileAnotherProcessHoldsTheWriteLock) {
    // Checks the committed answers with no writer running first, so any later mismatch comes from
    // the writer alone.
    ASSERT_EQ(ask(*openAsWidget()), committed);
    struct Case {
        const char* name;
        std::filesystem::path file;
        std::string sql;
    } cases[] = {
        {"the Cloud store", cloudFile(), uncommittedCloudChanges()},
        {"the Local store", localFile(), kUncommittedLocalChange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hold writer applies the case's SQL without committing. The test expects it to still
        // hold the write lock after the widget has answered.
        Writer writer(c.file, "hold", c.sql);
        ASSERT_TRUE(writer.ready());
        auto start = Clock::now();
        Answers answers = ask(*openAsWidget());
        auto took = Clock::now() - start;
        EXPECT_EQ(answers, committed);
        // The old load waited for the lock up to the busy timeout, then
        // aborted; the writer still holds it after the answer.
        EXPECT_LT(took, kBusyTimeout / 2);
        EXPECT_TRUE(writeLockIsHeld(c.file));
        EXPECT_EQ(writer.stop(), "");
    }
}

TEST_F(LiveWriterTest, AWriterCommittingBackToBackNeverHoldsAWidgetUp) {
    // Each writer inserts and commits in a loop. The Water and FoodImageData rows it adds are in
    // no table that ask reads, so every answer must still equal the committed set.
    Writer cloud(cloudFile(), "churn", "INSERT INTO Water DEFAULT VALUES");
    Writer local(localFile(), "churn", "INSERT INTO FoodImageData DEFAULT VALUES");
    ASSERT_TRUE(cloud.ready());
    ASSERT_TRUE(local.ready());
    for (int request = 0; request < 20; ++request) {
        SCOPED_TRACE(request);
        auto start = Clock::now();
        EXPECT_EQ(ask(*openAsWidget()), committed);
        EXPECT_LT(Clock::now() - start, kBusyTimeout / 2);
    }
    // Both went on committing all along.
    for (Writer* writer : {&cloud, &local}) {
        // stop() gives the commit count as optional text. More than 20 commits shows the writers
        // kept committing across all twenty requests.
        auto commits = writer->stop();
        ASSERT_TRUE(commits);
        EXPECT_GT(std::stol(*commits), 20);
    }
}

TEST_F(LiveWriterTest, OpeningACompleteStoreChangesNoByteOfItsFiles) {
    std::vector<std::filesystem::path> files;
    // Takes each store's main file and its write-ahead log. All four must come out byte-identical
    // after a full open and query.
    for (const auto& store : {cloudFile(), localFile()})
        for (const char* suffix : {"", "-wal"}) files.push_back(store.string() + suffix);
    std::vector<std::string> before;
    for (const auto& file : files) before.push_back(contentsOf(file));
    {
        auto store = openAsWidget();
        EXPECT_EQ(ask(*store), committed);
    }
    // Every connection of the widget's store has closed.
    platform::store::PersistentStoreCoordinator::waitForAllAdditionsInProcess();
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].filename().string());
        // Comparing as a bool keeps a mismatch from printing whole database files.
        EXPECT_TRUE(contentsOf(files[i]) == before[i]);
    }
}

TEST_F(LiveWriterTest, EveryTableOfBothStoreFilesReadsInTheSqliteShell) {
    for (const auto& file : {cloudFile(), localFile()}) {
        SCOPED_TRACE(file.filename().string());
        // The shell helper lists each table it cannot read, so an empty list means every table of
        // the file reads.
        EXPECT_EQ(unreadableInSqliteShell(file), std::vector<std::string>{});
    }
    // A row read back through the shell shows the Cloud file holds the recipe name as the fixture
    // wrote it.
    EXPECT_EQ(sqliteShell(cloudFile(), "SELECT name FROM VimoRecipe").output, "apple pie\n");
}

}  // namespace
}  // namespace vimo::test

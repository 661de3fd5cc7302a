/*
 * Exercises a managed-object store through the TestStore helper: tests insert and change objects
 * in a context, save them, and then read them back. Reading back uses a new background context or
 * a store reopened on the same folder, so results come from stored rows rather than from objects a
 * context already holds. The helpers all, only and namesOf build plain fetches, pick a single
 * result and turn results into sorted strings. StatementCount installs a statement observer on a
 * context so tests can count SQL reads and check faulting, batching and cache reuse. Other tests
 * check typing, errors, identifiers, relationship inverses, delete rules, sorting, validation,
 * save notices, merging, queues and registered subclasses.
 */
#include "TestStore.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace platform;
using namespace platform::store;
using vimo::test::TempDir;
using vimo::test::TestStore;

namespace {

// Builds a request for every object of the entity, with no predicate, sort, limit or offset, so
// callers adjust the returned copy as each test needs.
FetchRequest all(const std::string& entity) { return FetchRequest::fetchRequestWithEntityName(entity); }

// Records a non-fatal failure unless the fetch returns exactly one object. It returns the first
// object, or nullptr when there is none, so callers can ASSERT on the result instead of indexing
// an empty vector.
ManagedObjectPtr only(const ManagedObjectContextPtr& context, const std::string& entity) {
    auto objects = context->executeFetchRequest(all(entity));
    EXPECT_EQ(objects.size(), 1u);
    return objects.empty() ? nullptr : objects.front();
}

// Absent values become "<nil>" and the list is sorted, so comparisons do not depend on fetch order
// or on the order a relationship set comes back in.
std::vector<std::string> namesOf(const std::vector<ManagedObjectPtr>& objects, const std::string& key) {
    std::vector<std::string> out;
    for (const auto& o : objects) out.push_back(o->stringForKey(key).value_or("<nil>"));
    std::sort(out.begin(), out.end());
    return out;
}

// Values are written through one TestStore, and the store is then reopened from the same folder,
// so every check reads what was stored. Each value must compare equal after the reload and keep
// the expected type.
TEST(ManagedObjectContext, AttributesKeepTheirTypeThroughTheStore) {
    TempDir dir;
    // The type column holds the type expected after the reload. A bool and a float both come back
    // as Number, and the identifier-like text in "code" stays a String.
    struct Case {
        const char* key;
        Value value;
        Value::Type type;
    } cases[] = {
        {"title", "Dune", Value::Type::String},
        {"pages", 412, Value::Type::Number},
        {"rating", 4.25f, Value::Type::Number},
        {"isRead", true, Value::Type::Number},
        {"published", Date(-31.5), Value::Type::Date},
        {"cover", Data{0, 1, 255}, Value::Type::Data},
        {"code", "5E1F6C1A-0000-4000-8000-000000000001", Value::Type::String},
        {"order", Value(), Value::Type::Null},
    };
    {
        TestStore store(dir.path());
        auto book = store.context()->insertNewObjectForEntityForName("Book");
        for (const auto& c : cases) book->setValue(c.value, c.key);
        auto shelf = store.context()->insertNewObjectForEntityForName("Shelf");
        EXPECT_EQ(shelf->valueForKey("width"), Value(1.5));  // the model's default
        store.context()->save();
    }
    TestStore reopened(dir.path());
    auto book = only(reopened.context(), "Book");
    ASSERT_TRUE(book);
    for (const auto& c : cases) {
        // Labels any failure inside this iteration with the attribute key.
        SCOPED_TRACE(c.key);
        Value read = book->valueForKey(c.key);
        EXPECT_EQ(read, c.value);
        EXPECT_EQ(read.type(), c.type);
    }
    // Beyond equality, the stored number remembers its kind: 412 stays an integer and true stays a
    // boolean, even though both report Type::Number.
    EXPECT_TRUE(book->numberForKey("pages")->isInteger());
    EXPECT_TRUE(book->numberForKey("isRead")->isBoolean());
    EXPECT_EQ(only(reopened.context(), "Shelf")->numberForKey("width")->doubleValue(), 1.5);
}

TEST(ManagedObjectContext, WrongValuesAndKeysAreErrors) {
    TestStore store;
    auto book = store.insert("Book", {{"title", "Dune"}});
    EXPECT_THROW(book->setValue("many", "pages"), StoreError);
    EXPECT_THROW(book->setValue(3, "title"), StoreError);
    EXPECT_THROW(book->valueForKey("colour"), StoreError);
    EXPECT_THROW(book->relatedObjectForKey("tags"), StoreError);  // a to-many asked as a to-one
    EXPECT_THROW(store.context()->insertNewObjectForEntityForName("Magazine"), StoreError);
    EXPECT_THROW(book->setRelatedObject(store.insert("Tag", {}), "shelf"), StoreError);
    EXPECT_EQ(book->valueForKey("title"), Value("Dune"));
}

// Counts the statements that a context runs from here on.
struct StatementCount {
    // The observer captures this, so a StatementCount must stay in place while it is installed.
    // Every statement the context runs is appended to statements; the integer argument is ignored.
    explicit StatementCount(const ManagedObjectContextPtr& context) : context_(context) {
        context_->setStatementObserver([this](const std::string& sql, int) { statements.push_back(sql); });
    }
    // Removing the observer stops the context from calling into a destroyed counter after the
    // scope ends.
    ~StatementCount() { context_->setStatementObserver(nullptr); }
    std::vector<std::string> statements;

private:
    // Holding the shared pointer keeps the context alive until the destructor can clear the
    // observer.
    ManagedObjectContextPtr context_;
};

// A fetch into a fresh context hands back faults. A repeated fetch and objectWithID return the
// very same instance for that row. A different context returns a different instance that carries
// the same ID.
TEST(ManagedObjectContext, FetchedObjectsAreUniquedFaultsUntilUsed) {
    TestStore store;
    store.insert("Book", {{"title", "Dune"}, {"pages", 412}});
    store.context()->save();
    auto context = store.container->newBackgroundContext();  // where nothing is registered yet

    auto faults = context->executeFetchRequest(all("Book"));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_TRUE(faults[0]->isFault());
    // Uniquing: the second fetch returns the same pointer, not merely an equal object.
    EXPECT_EQ(context->executeFetchRequest(all("Book"))[0], faults[0]);
    EXPECT_EQ(context->objectWithID(faults[0]->objectID()), faults[0]);
    {
        // The fetch read the row already.
        StatementCount count(context);
        EXPECT_EQ(faults[0]->valueForKey("pages"), Value(412));
        EXPECT_TRUE(count.statements.empty());
    }
    EXPECT_FALSE(faults[0]->isFault());

    auto background = store.container->newBackgroundContext();
    auto request = all("Book");
    // With returnsObjectsAsFaults off, the object comes back already loaded.
    request.returnsObjectsAsFaults = false;
    auto loaded = background->executeFetchRequest(request);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_FALSE(loaded[0]->isFault());
    EXPECT_NE(loaded[0], faults[0]);
    EXPECT_EQ(loaded[0]->objectID(), faults[0]->objectID());

    // Turning includesPropertyValues off as well still yields a fault, even though
    // returnsObjectsAsFaults stays false.
    request.includesPropertyValues = false;
    // A new context is used so that objects already registered in the earlier contexts cannot
    // answer the fetch.
    auto bare = store.container->newBackgroundContext()->executeFetchRequest(request);
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_TRUE(bare[0]->isFault());
}

// The reader gets its object by ID before another context deletes the row and saves. Reading that
// object afterwards gives null values instead of throwing. In contrast, existingObjectWithID on a
// fresh context throws, because there is no row left.
TEST(ManagedObjectContext, AFaultWhoseRowIsGoneReadsAbsentValues) {
    TestStore store;
    store.insert("Book", {{"title", "Dune"}});
    store.context()->save();
    auto id = only(store.context(), "Book")->objectID();
    auto reader = store.container->newBackgroundContext();
    auto fault = reader->objectWithID(id);
    auto other = store.container->newBackgroundContext();
    other->deleteObject(only(other, "Book"));
    other->save();
    EXPECT_TRUE(fault->valueForKey("title").isNull());
    EXPECT_THROW(store.container->newBackgroundContext()->existingObjectWithID(id), StoreError);
}

// Because retainsRegisteredObjects is on, the reader keeps the books registered after the test
// drops them. The second read of "books" is then answered without running any SQL.
TEST(ManagedObjectContext, ObjectsAreReadOnceUntilAnotherConnectionCommits) {
    TempDir folder;
    TestStore store(folder.path());
    auto shelf = store.insert("Shelf", {{"name", "Fiction"}});
    // Each book is inserted and then linked to the shelf in the same expression; the inverse
    // "books" relationship is filled in by the store.
    for (const char* title : {"Dune", "Emma", "Ulysses"}) store.insert("Book", {{"title", title}})->setRelatedObject(shelf, "shelf");
    store.context()->save();
    auto reader = store.container->newBackgroundContext();
    reader->setRetainsRegisteredObjects(true);

    auto fetchedShelf = only(reader, "Shelf");
    {
        // One statement reads the members with their rows; nothing after it.
        StatementCount count(reader);
        auto books = fetchedShelf->relatedObjectsForKey("books");
        EXPECT_EQ(namesOf(books, "title"), (std::vector<std::string>{"Dune", "Emma", "Ulysses"}));
        // Only the test's references go away; the retained registry still holds the three books.
        books.clear();
        EXPECT_EQ(namesOf(fetchedShelf->relatedObjectsForKey("books"), "title"),
                  (std::vector<std::string>{"Dune", "Emma", "Ulysses"}));
        // Both reads of the relationship together ran a single statement.
        EXPECT_EQ(count.statements.size(), 1u);
    }

    // Another connection's commit: the next fetch drops what this context read.
    auto writer = store.container->newBackgroundContext();
    // The writer finds Emma by predicate, renames her and commits the change through its own
    // context.
    auto request = all("Book");
    request.predicate = Predicate::predicateWithFormat("title == 'Emma'");
    writer->executeFetchRequest(request).at(0)->setValue("Emma Woodhouse", "title");
    writer->save();
    // Refetching returns the same shelf instance. The relationship read that follows shows the
    // committed title, so the books this context cached were dropped by that fetch.
    EXPECT_EQ(only(reader, "Shelf"), fetchedShelf);
    EXPECT_EQ(namesOf(fetchedShelf->relatedObjectsForKey("books"), "title"),
              (std::vector<std::string>{"Dune", "Emma Woodhouse", "Ulysses"}));
}

// Without retention, the registry keeps only objects that are still referenced or still changed.
// The counts trace this. Three fetched books give 3. Following a book to its shelf gives 4.
// Dropping books[1] and books[2] leaves 3, because the changed books[1] stays. Clearing the vector
// drops the shelf and the last book, leaving 1. Saving brings it to 0.
TEST(ManagedObjectContext, ObjectsStayRegisteredWhileSomeoneHoldsThem) {
    TempDir folder;
    TestStore store(folder.path());
    auto shelf = store.insert("Shelf", {{"name", "Fiction"}});
    for (const char* title : {"Dune", "Emma", "Ulysses"}) store.insert("Book", {{"title", title}})->setRelatedObject(shelf, "shelf");
    store.context()->save();
    // Drops the test's reference to the shelf inserted in the main context; the reader's counts
    // below concern only its own objects.
    shelf.reset();
    auto reader = store.container->newBackgroundContext();

    auto books = reader->executeFetchRequest(all("Book"));
    EXPECT_EQ(reader->registeredObjectCount(), 3u);
    // A book keeps the shelf it led to; the shelf does not keep its books.
    std::weak_ptr<ManagedObject> fetchedShelf = books[0]->relatedObjectForKey("shelf");
    // The vector returned here is a temporary, so the shelf's books are held only through the
    // test's books vector.
    EXPECT_EQ(fetchedShelf.lock()->relatedObjectsForKey("books").size(), 3u);
    EXPECT_EQ(reader->registeredObjectCount(), 4u);
    books[1]->setValue("Emma Woodhouse", "title");
    books.erase(books.begin() + 1, books.end());
    EXPECT_EQ(reader->registeredObjectCount(), 3u);  // the changed book stays until it is saved
    EXPECT_TRUE(fetchedShelf.lock());
    books.clear();
    EXPECT_FALSE(fetchedShelf.lock());
    EXPECT_EQ(reader->registeredObjectCount(), 1u);
    reader->save();
    EXPECT_EQ(reader->registeredObjectCount(), 0u);

    // Members let go are read again all at once.
    auto again = only(reader, "Shelf");
    StatementCount count(reader);
    EXPECT_EQ(namesOf(again->relatedObjectsForKey("books"), "title"),
              (std::vector<std::string>{"Dune", "Emma Woodhouse", "Ulysses"}));
    EXPECT_EQ(namesOf(again->relatedObjectsForKey("books"), "title"),
              (std::vector<std::string>{"Dune", "Emma Woodhouse", "Ulysses"}));
    // Each call's result is a temporary that is released before the next call. The members are
    // therefore read again, one statement per call, unlike the retained case above where two reads
    // ran one statement.
    EXPECT_EQ(count.statements.size(), 2u);
}

// forEachRelatedObject hands books to the callback one at a time and returns how many it visited.
// The test checks the names, how many objects were registered at the peak, and how many statements
// ran. It also checks nested use inside a visit and unsaved relationship changes.
TEST(ManagedObjectContext, MembersCanBeVisitedOneAtATime) {
    TempDir folder;
    TestStore store(folder.path());
    auto shelf = store.insert("Shelf", {{"name", "Fiction"}});
    for (const char* title : {"Dune", "Emma", "Ulysses"}) store.insert("Book", {{"title", title}})->setRelatedObject(shelf, "shelf");
    store.insert("Shelf", {{"name", "Poetry"}});
    store.context()->save();
    auto reader = store.container->newBackgroundContext();
    auto fiction = reader->executeFetchRequest(all("Shelf")).at(0);
    ASSERT_EQ(fiction->stringForKey("name"), "Fiction");

    auto visit = [&] {
        std::vector<std::string> titles;
        size_t mostHeld = 0;
        size_t count = fiction->forEachRelatedObject("books", [&](const ManagedObjectPtr& book) {
            titles.push_back(*book->stringForKey("title"));
            // Sampling the registry size inside the callback records the largest number of objects
            // held at any point of the visit.
            mostHeld = std::max(mostHeld, reader->registeredObjectCount());
        });
        EXPECT_EQ(count, titles.size());
        std::sort(titles.begin(), titles.end());
        return std::make_pair(titles, mostHeld);
    };
    {
        StatementCount count(reader);
        auto [titles, mostHeld] = visit();
        EXPECT_EQ(titles, (std::vector<std::string>{"Dune", "Emma", "Ulysses"}));
        EXPECT_EQ(mostHeld, 2u);  // the shelf and the book at hand
        EXPECT_EQ(count.statements.size(), 1u);
    }
    // A second visit works just as well after the first one released its books.
    EXPECT_EQ(visit().first, (std::vector<std::string>{"Dune", "Emma", "Ulysses"}));

    // Visits and reads of the same relationship inside a visit leave it whole.
    auto poetry = reader->executeFetchRequest(all("Shelf")).at(1);
    size_t outer = 0;
    // Both shelves are refreshed with false before use. The outer visit runs over Fiction while
    // the callback visits and reads Poetry's own "books", and the outer visit must still reach all
    // three books.
    reader->refreshObject(fiction, false);
    size_t visited = fiction->forEachRelatedObject("books", [&](const ManagedObjectPtr&) {
        ++outer;
        reader->refreshObject(poetry, false);
        EXPECT_EQ(poetry->forEachRelatedObject("books", [](const ManagedObjectPtr&) {}), 0u);
        reader->refreshObject(poetry, false);
        EXPECT_EQ(poetry->relatedObjectsForKey("books").size(), 0u);
    });
    EXPECT_EQ(outer, 3u);
    EXPECT_EQ(visited, 3u);

    // Unsaved moves count as they do for relatedObjectsForKey.
    auto emma = fiction->relatedObjectsForKey("books");
    for (const auto& book : emma)
        if (book->stringForKey("title") == "Emma") book->setRelatedObject(poetry, "shelf");
    emma.clear();
    EXPECT_EQ(visit().first, (std::vector<std::string>{"Dune", "Ulysses"}));
    // Poetry now reports one member, which comes only from the unsaved move.
    EXPECT_EQ(poetry->forEachRelatedObject("books", [](const ManagedObjectPtr&) {}), 1u);
}

// Books are sorted by pages descending, 300, 200 then 100. When full objects are fetched, reading
// their titles later runs nothing. When faults are fetched, each fault runs one statement for its
// own row when it fires, so three books run three statements.
TEST(ManagedObjectContext, AFetchSortedWithoutAnIndexReadsEachRowByItsKey) {
    TestStore store;
    for (int pages : {300, 100, 200}) store.insert("Book", {{"title", "Book " + std::to_string(pages)}, {"pages", pages}});
    store.context()->save();
    struct Case {
        const char* name;
        bool faults;
        size_t statementsWhenUsed;  // faults read their rows one by one when they fire
    } cases[] = {{"objects", false, 0}, {"faults", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh reader per case keeps objects from the previous case from answering the fetch.
        auto reader = store.container->newBackgroundContext();
        auto request = all("Book");
        request.sortDescriptors = {SortDescriptor::sortDescriptorWithKey("pages", false)};
        request.returnsObjectsAsFaults = c.faults;
        auto books = reader->executeFetchRequest(request);
        // The counter starts after the fetch, so it counts only the reads caused by using the
        // results.
        StatementCount count(reader);
        std::vector<std::string> titles;
        for (const auto& book : books) titles.push_back(*book->stringForKey("title"));
        EXPECT_EQ(titles, (std::vector<std::string>{"Book 300", "Book 200", "Book 100"}));
        EXPECT_EQ(count.statements.size(), c.statementsWhenUsed);
    }
}

// Two permanent IDs are equal, and hash equally, only when entity, store identifier and row all
// match. Their URI is the store identifier, then the entity, then "p" followed by the row. Each
// temporary ID is distinct from every other, yet keeps its entity name. A default ID is not valid.
TEST(ObjectID, NamesOneRowOfOneEntityInOneStore) {
    ObjectID id = ObjectID::permanent("Book", "store-1", 7);
    EXPECT_EQ(id, ObjectID::permanent(std::string("Book"), std::string("store-1"), 7));
    EXPECT_EQ(id.hash(), ObjectID::permanent("Book", "store-1", 7).hash());
    EXPECT_NE(id, ObjectID::permanent("Book", "store-2", 7));
    EXPECT_NE(id, ObjectID::permanent("Shelf", "store-1", 7));
    EXPECT_NE(id, ObjectID::permanent("Book", "store-1", 8));
    EXPECT_EQ(id.uriRepresentation(), "x-coredata://store-1/Book/p7");
    ObjectID temporary = ObjectID::temporary("Book");
    EXPECT_TRUE(temporary.isTemporaryID());
    EXPECT_NE(temporary, ObjectID::temporary("Book"));
    EXPECT_EQ(temporary.entityName(), "Book");
    EXPECT_FALSE(ObjectID().isValid());
    EXPECT_EQ(ObjectID(), ObjectID::permanent("", "", 0));
}

// Before the save, the URI has an empty store part and a "t" before the entity's number; rfind at
// position 0 is a prefix test. After the save, the URI carries the first persistent store's
// identifier and "p" with the row. The context still resolves the old temporary ID to the same
// object.
TEST(ManagedObjectContext, IdentifiersBecomePermanentWhenSaved) {
    TestStore store;
    auto book = store.insert("Book", {{"title", "Dune"}});
    ObjectID temporary = book->objectID();
    EXPECT_TRUE(temporary.isTemporaryID());
    EXPECT_EQ(temporary.uriRepresentation().rfind("x-coredata:///Book/t", 0), 0u);
    store.context()->save();
    ObjectID permanent = book->objectID();
    EXPECT_FALSE(permanent.isTemporaryID());
    EXPECT_EQ(permanent.uriRepresentation(),
              "x-coredata://" + store.container->persistentStoreCoordinator()->persistentStores()[0]->identifier() +
                  "/Book/p" + std::to_string(permanent.row()));
    EXPECT_EQ(store.context()->objectWithID(temporary), book);
    // A separate context can load the row by the permanent ID alone.
    auto elsewhere = store.container->newBackgroundContext()->existingObjectWithID(permanent);
    EXPECT_EQ(elsewhere->valueForKey("title"), Value("Dune"));
}

// Setting either side of a relationship updates its inverse. Setting a book's shelf adds the book
// to that shelf's "books". Adding to "books" sets the book's shelf. Moving a book removes it from
// its old shelf. The many-to-many "tags" and "books" stay matched on both sides.
TEST(ManagedObjectContext, RelationshipsKeepTheirInversesInStep) {
    TestStore store;
    auto fiction = store.insert("Shelf", {{"name", "Fiction"}});
    auto classics = store.insert("Shelf", {{"name", "Classics"}});
    auto dune = store.insert("Book", {{"title", "Dune"}});
    auto emma = store.insert("Book", {{"title", "Emma"}});
    auto scifi = store.insert("Tag", {{"label", "sci-fi"}});
    auto old = store.insert("Tag", {{"label", "old"}});

    dune->setRelatedObject(fiction, "shelf");
    fiction->addRelatedObject(emma, "books");
    EXPECT_EQ(namesOf(fiction->relatedObjectsForKey("books"), "title"), (std::vector<std::string>{"Dune", "Emma"}));
    EXPECT_EQ(emma->relatedObjectForKey("shelf"), fiction);
    // Emma leaves Fiction's set and joins Classics' set in the same call.
    emma->setRelatedObject(classics, "shelf");  // moves it
    EXPECT_EQ(namesOf(fiction->relatedObjectsForKey("books"), "title"), (std::vector<std::string>{"Dune"}));
    EXPECT_EQ(namesOf(classics->relatedObjectsForKey("books"), "title"), (std::vector<std::string>{"Emma"}));

    dune->addRelatedObject(scifi, "tags");
    dune->addRelatedObject(old, "tags");
    emma->addRelatedObject(old, "tags");
    // Old's "books" was never set directly; it is filled from the two tag additions above.
    EXPECT_EQ(namesOf(old->relatedObjectsForKey("books"), "title"), (std::vector<std::string>{"Dune", "Emma"}));
    store.context()->save();

    // Read back through another context, from the store.
    auto other = store.container->newBackgroundContext();
    auto request = all("Shelf");
    request.predicate = Predicate::predicateWithFormat("name == 'Fiction'");
    auto shelf = other->executeFetchRequest(request).at(0);
    auto books = shelf->relatedObjectsForKey("books");
    ASSERT_EQ(namesOf(books, "title"), (std::vector<std::string>{"Dune"}));
    EXPECT_EQ(namesOf(books[0]->relatedObjectsForKey("tags"), "label"), (std::vector<std::string>{"old", "sci-fi"}));
    EXPECT_EQ(books[0]->relatedObjectForKey("shelf"), shelf);

    // An unsaved move shows in a set that is read only afterwards.
    auto emmaThere = other->objectWithID(emma->objectID());
    emmaThere->setRelatedObject(shelf, "shelf");
    EXPECT_EQ(namesOf(shelf->relatedObjectsForKey("books"), "title"), (std::vector<std::string>{"Dune", "Emma"}));
    // The tag removal is saved and then checked from a third context, where Old keeps only Emma.
    books[0]->removeRelatedObject(other->objectWithID(old->objectID()), "tags");
    other->save();
    EXPECT_EQ(namesOf(store.container->newBackgroundContext()->objectWithID(old->objectID())->relatedObjectsForKey("books"),
                      "title"),
              (std::vector<std::string>{"Emma"}));
}

// On save, deleting a shelf removes the books linked to it. Deleting an author only clears the
// books' "author" link. Deleting a book removes it from its tags' "books", both in memory and in
// the store.
TEST(ManagedObjectContext, DeleteRulesApplyWhenSaving) {
    TestStore store;
    auto shelf = store.insert("Shelf", {{"name", "Fiction"}});
    auto author = store.insert("Author", {{"name", "Herbert"}});
    auto dune = store.insert("Book", {{"title", "Dune"}});
    auto emma = store.insert("Book", {{"title", "Emma"}});
    auto tag = store.insert("Tag", {{"label", "old"}});
    dune->setRelatedObject(shelf, "shelf");
    emma->setRelatedObject(author, "author");
    emma->addRelatedObject(tag, "tags");
    store.context()->save();
    auto context = store.context();

    context->deleteObject(shelf);    // cascades to Dune
    context->deleteObject(author);   // Emma stays, without an author
    context->save();
    EXPECT_EQ(namesOf(context->executeFetchRequest(all("Book")), "title"), (std::vector<std::string>{"Emma"}));
    EXPECT_EQ(emma->relatedObjectForKey("author"), nullptr);
    EXPECT_EQ(context->countForFetchRequest(all("Author")), 0u);
    // The cascaded book is detached from its context after the save.
    EXPECT_EQ(dune->managedObjectContext(), nullptr);

    context->deleteObject(emma);
    context->save();
    EXPECT_TRUE(tag->relatedObjectsForKey("books").empty());
    EXPECT_TRUE(store.container->newBackgroundContext()->objectWithID(tag->objectID())->relatedObjectsForKey("books").empty());
}

// A deleted but unsaved object is at once excluded from this context's fetches and counts, while
// other contexts still read the stored rows.
TEST(ManagedObjectContext, DeletedObjectsLeaveResultsBeforeTheSave) {
    TestStore store;
    for (const char* title : {"A", "B", "C"}) store.insert("Book", {{"title", title}});
    store.context()->save();
    auto context = store.context();
    // An immediately invoked lambda builds a filtered request inline; the single match is B.
    auto b = context->executeFetchRequest([] {
        auto r = all("Book");
        r.predicate = Predicate::predicateWithFormat("title == 'B'");
        return r;
    }())[0];
    context->deleteObject(b);
    // deleteObject marks the object straight away, before any save.
    EXPECT_TRUE(b->isDeleted());
    EXPECT_EQ(namesOf(context->executeFetchRequest(all("Book")), "title"), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(context->countForFetchRequest(all("Book")), 2u);
    EXPECT_EQ(store.container->newBackgroundContext()->countForFetchRequest(all("Book")), 3u);  // not saved yet
}

// Traced cases: by pages ascending with title descending to break ties, the 10-page books order as
// D then B, giving D,B,C,A. Descending title with limit 2 gives D,C. An offset of 3 with no limit
// gives D. Limit 2 with offset 1 gives B,C. By shelf name w,x,y,z, the order is D,B,A,C.
TEST(ManagedObjectContext, LimitOffsetAndSortOrder) {
    TestStore store;
    struct Row {
        const char* title;
        int pages;
        const char* shelf;
    } rows[] = {{"A", 30, "y"}, {"B", 10, "x"}, {"C", 20, "z"}, {"D", 10, "w"}};
    for (const auto& r : rows) {
        auto book = store.insert("Book", {{"title", r.title}, {"pages", r.pages}});
        // Each book gets its own newly inserted shelf, so sorting on "shelf.name" has a distinct
        // key per book.
        book->setRelatedObject(store.insert("Shelf", {{"name", r.shelf}}), "shelf");
    }
    store.context()->save();
    struct Case {
        const char* name;
        std::vector<SortDescriptor> sort;
        // A limit of 0 means no limit, as the "offset without limit" case shows.
        uint64_t limit, offset;
        std::vector<std::string> expected;
    } cases[] = {
        {"pages then title descending",
         {SortDescriptor::sortDescriptorWithKey("pages", true), SortDescriptor::sortDescriptorWithKey("title", false)},
         0, 0, {"D", "B", "C", "A"}},
        {"limit", {SortDescriptor::sortDescriptorWithKey("title", false)}, 2, 0, {"D", "C"}},
        {"offset without limit", {SortDescriptor::sortDescriptorWithKey("title", true)}, 0, 3, {"D"}},
        {"limit and offset", {SortDescriptor::sortDescriptorWithKey("title", true)}, 2, 1, {"B", "C"}},
        {"offset past the end", {SortDescriptor::sortDescriptorWithKey("title", true)}, 1, UINT64_MAX, {}},
        {"through a to-one", {SortDescriptor::sortDescriptorWithKey("shelf.name", true)}, 0, 0, {"D", "B", "A", "C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = all("Book");
        request.sortDescriptors = c.sort;
        request.fetchLimit = c.limit;
        request.fetchOffset = c.offset;
        std::vector<std::string> titles;
        for (const auto& o : store.context()->executeFetchRequest(request)) titles.push_back(*o->stringForKey("title"));
        EXPECT_EQ(titles, c.expected);
        // The count must honour the same limit and offset as the fetch, so it matches the number
        // of titles returned.
        EXPECT_EQ(store.context()->countForFetchRequest(request), c.expected.size());
    }
}

// With CaseInsensitiveCompare, names are case-folded and decomposed before comparing, so both
// spellings of Éclair compare equal. Accented letters then sort after the plain base letter. For
// example, Apple sorts before äpfel because, after the shared "a", the plain "p" comes before the
// combining mark. Plain Compare does neither step. It puts capitals before lowercase and
// precomposed accented letters last, which places the decomposed ÉCLAIR among the capitals.
TEST(ManagedObjectContext, CaseInsensitiveSortComparesFoldedDecomposedText) {
    TestStore store;
    // The second "Éclair" is decomposed: E followed by a combining acute.
    for (const char* name : {"Zebra", "banana", "Ölkuchen", "Apple", "äpfel", "Éclair", "ångström", "E\xCC\x81" "CLAIR"})
        store.insert("Shelf", {{"name", name}});
    store.context()->save();
    // Returns names in the order the store sorts them by "name" with the given comparator and
    // direction.
    auto sorted = [&](SortDescriptor::Comparator comparator, bool ascending) {
        auto request = all("Shelf");
        request.sortDescriptors = {SortDescriptor::sortDescriptorWithKey("name", ascending, comparator)};
        std::vector<std::string> names;
        for (const auto& o : store.context()->executeFetchRequest(request)) names.push_back(*o->stringForKey("name"));
        return names;
    };
    // Equal names keep the order of their rows, either way.
    EXPECT_EQ(sorted(SortDescriptor::Comparator::CaseInsensitiveCompare, true),
              (std::vector<std::string>{"Apple", "äpfel", "ångström", "banana", "Éclair", "E\xCC\x81" "CLAIR",
                                        "Ölkuchen", "Zebra"}));
    EXPECT_EQ(sorted(SortDescriptor::Comparator::CaseInsensitiveCompare, false),
              (std::vector<std::string>{"Zebra", "Ölkuchen", "Éclair", "E\xCC\x81" "CLAIR", "banana", "ångström",
                                        "äpfel", "Apple"}));
    EXPECT_EQ(sorted(SortDescriptor::Comparator::Compare, true),
              (std::vector<std::string>{"Apple", "E\xCC\x81" "CLAIR", "Zebra", "banana", "Éclair", "Ölkuchen", "äpfel",
                                        "ångström"}));
}

// A Book without a title fails the save with a missing-mandatory-property error. The context keeps
// its unsaved changes, so setting the title and saving again stores exactly one book.
TEST(ManagedObjectContext, MissingRequiredValueFailsTheSaveAndKeepsTheChanges) {
    TestStore store;
    auto book = store.insert("Book", {{"pages", 3}});
    try {
        store.context()->save();
        ADD_FAILURE() << "saved";
    } catch (const StoreError& error) {
        EXPECT_TRUE(error.is(StoreErrorCode::ValidationMissingMandatoryProperty)) << error.description();
    }
    EXPECT_TRUE(store.context()->hasChanges());
    book->setValue("Dune", "title");
    store.context()->save();
    EXPECT_EQ(store.container->newBackgroundContext()->countForFetchRequest(all("Book")), 1u);
}

// The observer gets one notice per save that has changes. The notice lists the IDs of the
// inserted, updated and deleted objects. The inserted ID equals the object's ID read after the
// save. The deleted entry is checked only by entity.
TEST(ManagedObjectContext, SaveTellsObserversWhatChanged) {
    TestStore store;
    auto keep = store.insert("Book", {{"title", "Keep"}});
    auto drop = store.insert("Book", {{"title", "Drop"}});
    store.context()->save();
    std::vector<SaveNotification> heard;
    store.context()->addDidSaveObserver([&](const SaveNotification& n) { heard.push_back(n); });
    keep->setValue(7, "pages");
    store.context()->deleteObject(drop);
    auto added = store.insert("Book", {{"title", "New"}});
    store.context()->save();
    store.context()->save();  // nothing left to save: no notice
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].insertedObjects, std::vector<ObjectID>{added->objectID()});
    EXPECT_EQ(heard[0].updatedObjects, std::vector<ObjectID>{keep->objectID()});
    ASSERT_EQ(heard[0].deletedObjects.size(), 1u);
    EXPECT_EQ(heard[0].deletedObjects[0].entityName(), "Book");
}

// Run once with merging on and once with it off. A background context sets Dune's pages and
// deletes Emma. With merging on, the main context sees pages 500 and Emma detached. With it off,
// its loaded objects keep their old state: no pages, and Emma still attached.
TEST(ManagedObjectContext, AutomaticMergingRefreshesUnchangedObjects) {
    for (bool merges : {true, false}) {
        SCOPED_TRACE(merges ? "merging" : "not merging");
        TestStore store;
        store.insert("Book", {{"title", "Dune"}});
        store.insert("Book", {{"title", "Emma"}});
        store.context()->save();
        auto view = store.context();
        view->setAutomaticallyMergesChangesFromParent(merges);
        auto request = all("Book");
        request.returnsObjectsAsFaults = false;
        // Sorting by title makes index 0 Dune and index 1 Emma in both contexts.
        request.sortDescriptors = {SortDescriptor::sortDescriptorWithKey("title", true)};
        auto books = view->executeFetchRequest(request);

        auto background = store.container->newBackgroundContext();
        // performAndWait returns only after the background save has finished, so the checks below
        // see its effect.
        background->performAndWait([&] {
            auto theirs = background->executeFetchRequest(request);
            theirs[0]->setValue(500, "pages");
            background->deleteObject(theirs[1]);
            background->save();
        });
        EXPECT_EQ(books[0]->valueForKey("pages"), merges ? Value(500) : Value());
        EXPECT_EQ(books[1]->managedObjectContext() == nullptr, merges);
    }
}

// Two contexts change the same row: the view changes the title after another context has saved new
// pages. Error rejects the view's save with MergeConflict and keeps Dune with 500 pages.
// MergeByPropertyObjectTrump keeps the view's title and the stored 500 pages. Overwrite writes the
// view's whole object, so the pages go back to 100.
TEST(ManagedObjectContext, MergePolicyDecidesConflictingSaves) {
    struct Case {
        MergePolicy policy;
        bool saves;
        Value pages;  // what the store holds afterwards
    } cases[] = {
        {MergePolicy::Error, false, 500},
        {MergePolicy::MergeByPropertyObjectTrump, true, 500},
        {MergePolicy::Overwrite, true, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.policy));
        TestStore store;
        store.insert("Book", {{"title", "Dune"}, {"pages", 100}});
        store.context()->save();
        auto view = store.context();
        view->setMergePolicy(c.policy);
        auto mine = only(view, "Book");
        // Reading the title loads the row, so the view holds pages 100 before the other context
        // saves 500.
        mine->valueForKey("title");

        auto other = store.container->newBackgroundContext();
        only(other, "Book")->setValue(500, "pages");
        other->save();

        mine->setValue("Dune Messiah", "title");
        if (c.saves) {
            EXPECT_NO_THROW(view->save());
        } else {
            try {
                view->save();
                ADD_FAILURE() << "saved";
            } catch (const StoreError& error) {
                EXPECT_TRUE(error.is(StoreErrorCode::MergeConflict)) << error.description();
            }
        }
        auto reader = store.container->newBackgroundContext();
        auto stored = only(reader, "Book");
        EXPECT_EQ(stored->valueForKey("title"), c.saves ? Value("Dune Messiah") : Value("Dune"));
        EXPECT_EQ(stored->valueForKey("pages"), c.pages);
        // After a successful save the view's own object agrees with the store on pages.
        if (c.saves) {
            EXPECT_EQ(mine->valueForKey("pages"), c.pages);
        }
    }
}

// Blocks given to a background context run in the order they were submitted, on a thread other
// than the caller's. performAndWait returns after all three have run, so order and worker can be
// read without further locking. The main-queue context runs its block at once on the calling
// thread.
TEST(ManagedObjectContext, PrivateQueueContextRunsBlocksInOrderOnItsOwnThread) {
    TestStore store;
    auto background = store.container->newBackgroundContext();
    std::vector<int> order;
    std::thread::id worker;
    background->perform([&] {
        worker = std::this_thread::get_id();
        order.push_back(1);
    });
    background->perform([&] { order.push_back(2); });
    background->performAndWait([&] { order.push_back(3); });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_NE(worker, std::this_thread::get_id());

    std::thread::id ran;
    store.context()->perform([&] { ran = std::this_thread::get_id(); });
    EXPECT_EQ(ran, std::this_thread::get_id());  // the main-queue context runs it at once
}

}  // namespace

namespace {

// Reads "name" through the base class and falls back to "?" when it is absent.
class ShelfObject : public ManagedObject {
public:
    std::string label() { return "shelf " + stringForKey("name").value_or("?"); }
};

// Once ShelfObject is registered for "Shelf", both an insert and a fetch in another context hand
// out ShelfObject instances for shelves, while books stay plain ManagedObject.
TEST(ManagedObjectContext, RegisteredEntityClassesAreWhatContextsHandOut) {
    // Registration is made on ManagedObject itself, before the store and its contexts are created.
    ManagedObject::registerClass<ShelfObject>("Shelf");
    TestStore store;
    auto inserted = std::dynamic_pointer_cast<ShelfObject>(store.insert("Shelf", {{"name", "Fiction"}}));
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->label(), "shelf Fiction");
    store.context()->save();
    auto other = store.container->newBackgroundContext();
    auto fetched = other->executeFetchRequest(FetchRequest::fetchRequestWithEntityName("Shelf"));
    ASSERT_EQ(fetched.size(), 1u);
    auto shelf = std::dynamic_pointer_cast<ShelfObject>(fetched[0]);
    ASSERT_TRUE(shelf);
    EXPECT_EQ(shelf->label(), "shelf Fiction");
    EXPECT_FALSE(std::dynamic_pointer_cast<ShelfObject>(store.insert("Book", {{"title", "x"}})));
}

}  // namespace

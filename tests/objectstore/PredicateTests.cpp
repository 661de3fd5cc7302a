/*
 * Tests that predicates built from format strings select the expected Book rows from a fixed
 * store, that bad or overly deep formats fail the request with a StoreError code, that compound
 * predicates combine their parts, and that a parsed predicate writes itself back as format text.
 * The fixture seeds four books and their shelves and authors, then saves. The titles helper turns
 * each predicate into a sorted list of titles for comparison. Parsing never throws; a bad
 * predicate surfaces only when a fetch or count runs it.
 */
#include "TestStore.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::store;
using vimo::test::TestStore;

namespace {

using Titles = std::vector<std::string>;

// Four books with gaps in their values, so that every nil rule shows.
class PredicateTest : public ::testing::Test {
protected:
    // Values are left out on purpose: Emma has no rating, shelf or published date; Ulysses has no
    // isRead or author; it's has no pages, author or published date. Only Dune has every key and
    // both relations.
    void SetUp() override {
        auto fiction = store.insert("Shelf", {{"name", "Fiction"}, {"archived", false}});
        auto misc = store.insert("Shelf", {{"name", "Misc"}, {"archived", true}});
        auto herbert = store.insert("Author", {{"name", "Herbert"}});
        auto austen = store.insert("Author", {{"name", "Austen"}});
        auto dune = store.insert("Book", {{"title", "Dune"}, {"pages", 412}, {"rating", 4.5}, {"isRead", true},
                                          {"published", Date(1000)}});
        dune->setRelatedObject(fiction, "shelf");
        dune->setRelatedObject(herbert, "author");
        auto emma = store.insert("Book", {{"title", "Emma"}, {"pages", 474}, {"isRead", false}});
        emma->setRelatedObject(austen, "author");
        auto ulysses = store.insert("Book", {{"title", "Ulysses"}, {"pages", 730}, {"rating", 3.0}, {"published", Date(2000)}});
        ulysses->setRelatedObject(fiction, "shelf");
        // The integer rating 5 must still compare with reals: "rating >= %f" with 4.5 selects
        // it's.
        auto its = store.insert("Book", {{"title", "it's"}, {"rating", 5}, {"isRead", true}});
        its->setRelatedObject(misc, "shelf");
        // Saving commits the rows, so every test fetches stored data rather than unsaved objects.
        store.context()->save();
    }

    // Gives the title of each Book the predicate matches, sorted by title so results compare
    // directly with the expected lists.
    Titles titles(const PredicatePtr& predicate) { return store.texts("Book", predicate, "title", "title"); }

    TestStore store;
};

// Nil never satisfies a comparison, not even != or one under NOT. So "pages != 412" leaves out
// it's, and "NOT (pages > 450)" gives only Dune. For "pages > 400 OR rating == nil AND isRead ==
// NO", the AND yields Emma (no rating, unread), and the OR adds Dune and Ulysses.
TEST_F(PredicateTest, ValidPredicatesSelectTheRightObjects) {
    struct Case {
        const char* format;
        std::vector<Value> arguments;
        // Sorting compares bytes, so "it's" follows every capitalised title and "Dune" sorts below
        // 'E'.
        Titles expected;  // in title order (binary: capitals first)
    } cases[] = {
        {"pages == 412", {}, {"Dune"}},
        {"pages = 412", {}, {"Dune"}},
        {"pages != 412", {}, {"Emma", "Ulysses"}},  // nil pages compare false
        {"pages <> 412", {}, {"Emma", "Ulysses"}},
        {"pages < 474", {}, {"Dune"}},
        {"pages <= 474", {}, {"Dune", "Emma"}},
        {"pages =< 474", {}, {"Dune", "Emma"}},
        {"pages > 474", {}, {"Ulysses"}},
        {"pages >= 474", {}, {"Emma", "Ulysses"}},
        {"pages => 474", {}, {"Emma", "Ulysses"}},
        {"pages > -1", {}, {"Dune", "Emma", "Ulysses"}},
        {"pages == nil", {}, {"it's"}},
        {"pages != NULL", {}, {"Dune", "Emma", "Ulysses"}},
        {"nil == pages", {}, {"it's"}},
        {"rating == 4.5", {}, {"Dune"}},
        {"isRead == YES", {}, {"Dune", "it's"}},
        {"isRead == TRUE", {}, {"Dune", "it's"}},
        {"isRead = no", {}, {"Emma"}},
        {"isRead == FALSE", {}, {"Emma"}},
        {"isRead.boolValue == NO", {}, {"Emma"}},
        {"isRead == nil OR isRead.boolValue == NO", {}, {"Emma", "Ulysses"}},
        {"rating > 4 AND pages > 400", {}, {"Dune"}},
        {"rating > 4 && pages > 400", {}, {"Dune"}},
        {"pages > 700 OR title == 'Emma'", {}, {"Emma", "Ulysses"}},
        {"pages > 700 || title == \"Emma\"", {}, {"Emma", "Ulysses"}},
        {"NOT (pages > 450)", {}, {"Dune"}},  // NOT of a nil comparison stays false
        {"!(pages > 450)", {}, {"Dune"}},
        {"not pages > 450 and isRead == YES", {}, {"Dune"}},
        {"(pages > 400 OR rating == nil) AND isRead == NO", {}, {"Emma"}},
        {"pages > 400 OR rating == nil AND isRead == NO", {}, {"Dune", "Emma", "Ulysses"}},  // AND binds first
        {"TRUEPREDICATE", {}, {"Dune", "Emma", "Ulysses", "it's"}},
        {"FALSEPREDICATE", {}, {}},
        {"shelf.name == 'Fiction'", {}, {"Dune", "Ulysses"}},
        {"shelf.archived.boolValue == YES", {}, {"it's"}},
        {"shelf == nil", {}, {"Emma"}},
        {"shelf != nil AND author == nil", {}, {"Ulysses", "it's"}},
        {"author.name == nil", {}, {"Ulysses", "it's"}},  // through a missing author
        {"author.name > shelf.name", {}, {"Dune"}},
        {"published >= %@", {Date(1500)}, {"Ulysses"}},
        {"published < %@", {Date(1500)}, {"Dune"}},
        {"published < %@", {Value(1500.0)}, {"Dune"}},
        {"%K == %@", {"title", "Dune"}, {"Dune"}},
        {"%K == %d", {"pages", 730}, {"Ulysses"}},
        {"%K == %@", {"shelf.name", "Misc"}, {"it's"}},
        {"rating >= %f", {4.5}, {"Dune", "it's"}},
        {"title == %@", {Value()}, {}},
        {"title == 'it\\'s'", {}, {"it's"}},
        {"title == %@", {"it's"}, {"it's"}},
        {"title == %@", {"x' OR '1'='1"}, {}},
        {"title == %@", {"Dune'; DROP TABLE \"Book\"; --"}, {}},
        {"title > 'E'", {}, {"Emma", "Ulysses", "it's"}},
    };
    // SCOPED_TRACE tags any failure with the format that caused it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The quote and SQL-like arguments are matched as literal titles, so they select nothing.
        EXPECT_EQ(titles(Predicate::predicateWithFormat(c.format, c.arguments)), c.expected);
    }
    // The text of the arguments never reached SQL: the table is still there.
    EXPECT_EQ(store.context()->countForFetchRequest(FetchRequest::fetchRequestWithEntityName("Book")), 4u);
}

// Each case must throw its own error code from a fetch, and a count of the same request must throw
// as well.
TEST_F(PredicateTest, InvalidPredicatesFailTheRequest) {
    struct Case {
        const char* format;
        std::vector<Value> arguments;
        StoreErrorCode code;
    } cases[] = {
        {"colour == 'red'", {}, StoreErrorCode::UnknownKey},
        {"shelf.colour == 1", {}, StoreErrorCode::UnknownKey},
        {"title.length == 1", {}, StoreErrorCode::UnknownKey},
        {"%K == 1", {"name; DROP TABLE Book"}, StoreErrorCode::UnknownKey},
        {"tags.label == 'x'", {}, StoreErrorCode::InvalidPredicate},
        {"title CONTAINS 'x'", {}, StoreErrorCode::InvalidPredicate},
        {"title BEGINSWITH 'x'", {}, StoreErrorCode::InvalidPredicate},
        {"pages IN %@", {Array{1, 2}}, StoreErrorCode::InvalidPredicate},
        {"pages ==", {}, StoreErrorCode::InvalidPredicate},
        {"(pages == 1", {}, StoreErrorCode::InvalidPredicate},
        {"pages == 1)", {}, StoreErrorCode::InvalidPredicate},
        {"pages == 1 AND", {}, StoreErrorCode::InvalidPredicate},
        {"pages @ 1", {}, StoreErrorCode::InvalidPredicate},
        {"pages == 12abc", {}, StoreErrorCode::InvalidPredicate},
        {"title == \"open", {}, StoreErrorCode::InvalidPredicate},
        {"", {}, StoreErrorCode::InvalidPredicate},
        {"pages == %@", {}, StoreErrorCode::InvalidPredicate},
        {"%K == 1", {42}, StoreErrorCode::InvalidPredicate},
        {"pages == %d", {"many"}, StoreErrorCode::InvalidPredicate},
        {"%s == 1", {"pages"}, StoreErrorCode::InvalidPredicate},
        {"pages == 'many'", {}, StoreErrorCode::InvalidPredicate},
        {"title > 5", {}, StoreErrorCode::InvalidPredicate},
        {"published == 'yesterday'", {}, StoreErrorCode::InvalidPredicate},
        {"shelf == 3", {}, StoreErrorCode::InvalidPredicate},
        {"shelf < nil", {}, StoreErrorCode::InvalidPredicate},
        {"title.boolValue == YES", {}, StoreErrorCode::InvalidPredicate},
        {"title == pages", {}, StoreErrorCode::InvalidPredicate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // Creating the predicate stays outside the try, so a parse error must not throw here; it
        // is kept until the request runs.
        auto predicate = Predicate::predicateWithFormat(c.format, c.arguments);
        auto request = FetchRequest::fetchRequestWithEntityName("Book");
        request.predicate = predicate;
        try {
            store.context()->executeFetchRequest(request);
            // This line is reached only if the fetch returned, which means the bad predicate went
            // through.
            ADD_FAILURE() << "no error";
        } catch (const StoreError& error) {
            EXPECT_TRUE(error.is(c.code)) << error.description();
        }
        // Counting is checked on its own, so neither path can skip validation.
        EXPECT_THROW(store.context()->countForFetchRequest(request), StoreError);
    }
}

// Found by fuzzing: each parenthesis and NOT is a level of recursion, and a
// few hundred thousand of them overflowed the stack; about 50 NOTs already
// gave SQL that SQLite's parser refuses.
TEST_F(PredicateTest, DeepNestingFailsTheRequestNotTheProcess) {
    // Builds a string of times copies of text; parens(3) gives "(((pages == 412)))".
    auto repeat = [](const std::string& text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += text;
        return out;
    };
    // 31 levels still parse and 32 do not, so the limit falls between them. The NOT cases stop at
    // 30 and 32 and never test 31. The 200000 cases show the limit is hit before any deep
    // recursion.
    auto parens = [&](int levels) { return repeat("(", levels) + "pages == 412" + repeat(")", levels); };
    struct Case {
        const char* name;
        std::string format;
        bool valid;
    } cases[] = {
        {"31 parentheses", parens(31), true},
        {"32 parentheses", parens(32), false},
        {"30 NOTs", repeat("NOT ", 30) + "pages == 412", true},
        {"32 NOTs", repeat("NOT ", 32) + "pages == 412", false},
        {"200000 parentheses", parens(200000), false},
        {"200000 !", repeat("!", 200000) + "pages == 412", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing 200000 levels must return a predicate that fails later, not crash while parsing.
        auto predicate = Predicate::predicateWithFormat(c.format);
        if (c.valid) {
            // Valid depths must still select only Dune, not merely avoid an error.
            EXPECT_EQ(titles(predicate), (Titles{"Dune"}));
            continue;
        }
        auto request = FetchRequest::fetchRequestWithEntityName("Book");
        request.predicate = predicate;
        try {
            // A count request is enough to trigger the depth error.
            store.context()->countForFetchRequest(request);
            ADD_FAILURE() << "no error";
        } catch (const StoreError& error) {
            EXPECT_TRUE(error.is(StoreErrorCode::InvalidPredicate)) << error.description();
        }
    }
}

// read matches Dune and it's, and long_ matches Dune, Emma and Ulysses. Their AND is Dune and
// their OR is all four. NOT read gives only Emma, because Ulysses has a nil isRead.
TEST_F(PredicateTest, CompoundPredicatesCombineTheirParts) {
    auto read = Predicate::predicateWithFormat("isRead == YES");
    auto long_ = Predicate::predicateWithFormat("pages > %d", {400});
    EXPECT_EQ(titles(CompoundPredicate::andPredicateWithSubpredicates({read, long_})), (Titles{"Dune"}));
    EXPECT_EQ(titles(CompoundPredicate::orPredicateWithSubpredicates({read, long_})),
              (Titles{"Dune", "Emma", "Ulysses", "it's"}));
    EXPECT_EQ(titles(CompoundPredicate::notPredicateWithSubpredicate(read)), (Titles{"Emma"}));
    // A part that did not parse makes the whole request fail, not just the part.
    auto broken = CompoundPredicate::andPredicateWithSubpredicates({read, Predicate::predicateWithFormat("pages ==")});
    EXPECT_THROW(titles(broken), StoreError);
}

// No fixture is needed because nothing is fetched. The printed form writes = and <> as == and !=,
// wraps each NOT in parentheses and escapes a double quote with a backslash. A date prints as a
// CAST of its seconds with six decimals, and a whole number passed for %f prints without decimals.
TEST(PredicateFormat, WritesTheTreeBack) {
    struct Case {
        const char* format;
        std::vector<Value> arguments;
        const char* expected;
    } cases[] = {
        {"a = 1 AND (b != nil OR NOT c.boolValue == YES)", {}, "a == 1 AND (b != nil OR (NOT c.boolValue == YES))"},
        {"%K <> %@", {"name", "O\"Neil"}, "name != \"O\\\"Neil\""},
        {"x >= %@", {Date(0)}, "x >= CAST(0.000000, \"NSDate\")"},
        {"x < %f", {2}, "x < 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The expected text is the predicate's full output, so any change in spacing or
        // parentheses fails the case.
        EXPECT_EQ(Predicate::predicateWithFormat(c.format, c.arguments)->predicateFormat(), c.expected);
    }
}

}  // namespace

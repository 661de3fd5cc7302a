/*
 * Table tests for matchesDocumented. They cover where "…" may stand in for values, array elements
 * and object members, that every other difference is reported, and the exact place and values
 * named in why.
 */
#include "tests/docs/DocExamples.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using vimo::test::matchesDocumented;

// Member order is ignored and 1 matches 1.0. An elision matches only where it marks, and never
// inside a text or in place of a missing member.
TEST(DocExamples, AnElisionStandsOnlyForWhatItMarks) {
    struct Case {
        const char* documented;
        const char* answered;
        bool matches;
    } cases[] = {
        {R"({"a":[1,2.5],"b":null})", R"({"b":null,"a":[1.0,2.5]})", true},
        {R"({"a":1})", R"({"a":1,"b":2})", false},  // a member left out unmarked
        {R"({"a":1,"b":2})", R"({"a":1})", false},
        {R"({"a":1,"…":"…"})", R"({"a":1,"b":2,"c":[3]})", true},
        {R"({"a":1,"…":"…"})", R"({"b":2})", false},
        {R"({"a":"…"})", R"({"a":{"deep":[1,2]}})", true},
        {R"({"a":"…"})", R"({})", false},  // "…" is a value, never an absent member
        {R"(["…"])", R"([])", true},
        {R"(["…"])", R"([1,2,3])", true},
        {R"([1,"…",4])", R"([1,2,3,4])", true},
        {R"([1,"…",4])", R"([1,4])", true},
        {R"([1,"…",4])", R"([1,2,3])", false},
        {R"([1,"…",4])", R"([4,1])", false},
        {R"([1,"…",3,"…"])", R"([1,2,3,4,3])", true},
        {R"([1,2])", R"([1,2,3])", false},
        {R"([1,2,3])", R"([1,2])", false},
        {R"("ab…")", R"("abc")", false},  // no elision inside a text
        {R"(true)", R"(1)", false},
        {R"([0.9647058823529412,0.984313725490196,0.9921568627450981,1.0])", R"([1.0,1.0,1.0,1.0])", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.documented) + " against " + c.answered);
        std::string why;
        EXPECT_EQ(matchesDocumented(json::parse(c.documented), json::parse(c.answered), why), c.matches) << why;
        // Every rejection must also say why.
        if (!c.matches) {
            EXPECT_FALSE(why.empty());
        }
    }
}

// The place is a pointer built from member names and answered indices. After an elision it is the
// index in the answer, as /a/1 here, where the documented element is the third.
TEST(DocExamples, AMismatchIsNamedByItsPlace) {
    struct Case {
        const char* documented;
        const char* answered;
        const char* place;
    } cases[] = {
        {R"({"a":{"b":[1,2]}})", R"({"a":{"b":[1,3]}})", "/a/b/1: documented 2, answered 3"},
        {R"({"a":[0,"…",{"c":1}]})", R"({"a":[0,{"c":2}]})", "/a/1/c: documented 1, answered 2"},
        {R"({"a":1})", R"({"a":1,"z":true})", "/z: answered true but not documented"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(matchesDocumented(json::parse(c.documented), json::parse(c.answered), why));
        EXPECT_EQ(why, c.place);
    }
}

}  // namespace

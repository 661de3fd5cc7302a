/*
 * Tests a preferences suite kept as a property-list file inside a group container under a
 * temporary root. The tests cover where the file lives and how typed reads convert each stored
 * type and text. Reads notice another process's rewrite through the file's modification time,
 * while a RequestScope holds one state of the file yet shows its own writes at once. Writes merge
 * with keys written in between and keep their types. Values a property list cannot hold are
 * refused with a log line, and unsaved values wait in memory until synchronize can write.
 */
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RequestScope.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Array;
using platform::Data;
using platform::Date;
using platform::Dictionary;
using platform::PropertyList;
using platform::UserDefaults;
using platform::Value;

namespace {

constexpr const char* kGroup = "group.com.example.vimo";

// Each test gets a fresh directory as containers root. dir_ is declared before root_, so it is
// built first and its path is ready for root_'s initialiser.
class UserDefaultsTest : public testing::Test {
protected:
    // For example root/group.com.example.vimo/Library/Preferences/group.com.example.vimo.plist.
    std::filesystem::path suiteFile() const { return dir_ / kGroup / "Library/Preferences" / (std::string(kGroup) + ".plist"); }

    // What the host app does: writes the whole file in place.
    void hostWrites(const Dictionary& values) {
        // Replaces the whole file, so any key the suite wrote and this dictionary lacks is gone
        // afterwards. An ASSERT failure here returns from this helper only.
        std::filesystem::create_directories(suiteFile().parent_path());
        auto bytes = PropertyList::serialize(Value(values));
        ASSERT_TRUE(bytes);
        vimo::test::writeFile(suiteFile(), std::string(bytes->begin(), bytes->end()));
    }

    Dictionary onDisk() const {
        auto value = PropertyList::readFile(suiteFile());
        // A missing file, unreadable contents or a non-dictionary top level all give an empty
        // dictionary.
        return value && value->dictionary() ? *value->dictionary() : Dictionary{};
    }

    vimo::test::TempDir dir_;
    platform::ScopedContainersRoot root_{dir_.path()};
};

}  // namespace

// Two lookups of one name compare equal. An empty name, ".." and a name with a slash give none.
TEST_F(UserDefaultsTest, SuiteLivesInTheGroupContainer) {
    auto suite = UserDefaults::suite(kGroup);
    ASSERT_TRUE(suite);
    EXPECT_EQ(suite->file(), suiteFile());
    EXPECT_EQ(UserDefaults::suite(kGroup), suite);
    for (const char* bad : {"", "..", "group/evil"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(UserDefaults::suite(bad));
    }
}

// Bools are true for non-zero numbers and for text such as "YES". Integers truncate toward zero,
// so 2.9 gives 2 and -0.5 gives 0. Text is scanned from its leading number: "  -3.75kg" gives -3
// and -3.75, "2.5e3" gives 2 and 2500, and a huge value saturates at INT64_MAX. Dates, data and
// collections read as false, 0 and no string.
TEST_F(UserDefaultsTest, TypedReadsConvertEachStoredType) {
    struct Case {
        const char* key;
        Value stored;  // null: the key is missing
        bool asBool;
        int64_t asInteger;
        double asDouble;
        std::optional<std::string> asString;
    } cases[] = {
        {"missing", nullptr, false, 0, 0, std::nullopt},
        {"yes", true, true, 1, 1, "1"},
        {"no", false, false, 0, 0, "0"},
        {"integer", 7, true, 7, 7, "7"},
        {"negativeInteger", -3, true, -3, -3, "-3"},
        {"real", 2.9, true, 2, 2.9, "2.9"},
        {"smallNegativeReal", -0.5, true, 0, -0.5, "-0.5"},
        {"zeroReal", 0.0, false, 0, 0, "0"},
        {"numericText", "42", true, 42, 42, "42"},
        {"paddedText", "  -3.75kg", true, -3, -3.75, "  -3.75kg"},
        {"exponentText", "2.5e3", true, 2, 2500, "2.5e3"},
        {"leadingZeros", "0009", true, 9, 9, "0009"},
        {"zeroText", "0", false, 0, 0, "0"},
        {"yesText", "YES", true, 0, 0, "YES"},
        {"wordText", "abc", false, 0, 0, "abc"},
        {"hugeText", "99999999999999999999", true, std::numeric_limits<int64_t>::max(), 1e20, "99999999999999999999"},
        {"date", Date(762856200), false, 0, 0, std::nullopt},
        {"data", Data{1}, false, 0, 0, std::nullopt},
        {"array", Array{1, 2}, false, 0, 0, std::nullopt},
        {"dictionary", Dictionary{{"a", 1}}, false, 0, 0, std::nullopt},
    };
    Dictionary stored;
    for (const auto& c : cases) {
        // Null cases are left out of the file, so they test a missing key.
        if (!c.stored.isNull()) stored[c.key] = c.stored;
    }
    hostWrites(stored);
    auto suite = UserDefaults::suite(kGroup);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(suite->boolForKey(c.key), c.asBool);
        EXPECT_EQ(suite->integerForKey(c.key), c.asInteger);
        EXPECT_DOUBLE_EQ(suite->doubleForKey(c.key), c.asDouble);
        EXPECT_FLOAT_EQ(suite->floatForKey(c.key), static_cast<float>(c.asDouble));
        EXPECT_EQ(suite->stringForKey(c.key), c.asString);
        EXPECT_EQ(suite->objectForKey(c.key).has_value(), !c.stored.isNull());
    }
    // Container reads answer only when the stored type matches; otherwise, and for a missing key,
    // they give none.
    EXPECT_EQ(suite->objectForKey("date"), Value(Date(762856200)));
    EXPECT_EQ(suite->dictionaryForKey("dictionary"), (Dictionary{{"a", 1}}));
    EXPECT_FALSE(suite->dictionaryForKey("array"));
    EXPECT_EQ(suite->arrayForKey("array"), (Array{1, 2}));
    EXPECT_FALSE(suite->arrayForKey("dictionary"));
    EXPECT_FALSE(suite->arrayForKey("missing"));
}

// A leading y or t, in either case, makes a bool true without an integer value. One optional sign
// after whitespace is allowed, so "+-1" reads as 0. ".5" reads only as a double, 0.5. "1e400"
// gives integer 1 and an infinite double, "1e-400" gives integer 1 and 0. "inf" and "nan" are not
// numbers.
TEST_F(UserDefaultsTest, TextReadsFollowThePhoneScanningRules) {
    struct Case {
        const char* text;
        bool asBool;
        int64_t asInteger;
        double asDouble;
    } cases[] = {
        {"y", true, 0, 0},
        {"T", true, 0, 0},
        {"true", true, 0, 0},
        {"no", false, 0, 0},
        {"false", false, 0, 0},
        {" \t+0001", true, 1, 1},
        {"-1", true, -1, -1},
        {"+-1", false, 0, 0},
        {"000", false, 0, 0},
        {"", false, 0, 0},
        {".5", false, 0, 0.5},
        {"x1", false, 0, 0},
        {"-99999999999999999999", true, std::numeric_limits<int64_t>::min(), -1e20},
        {"1e400", true, 1, HUGE_VAL},
        {"1e-400", true, 1, 0},
        {"inf", false, 0, 0},
        {"nan", false, 0, 0},
    };
    Dictionary stored;
    // Each text is both key and value, so one file holds every case.
    for (const auto& c : cases) stored[c.text] = c.text;
    hostWrites(stored);
    auto suite = UserDefaults::suite(kGroup);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(suite->boolForKey(c.text), c.asBool);
        EXPECT_EQ(suite->integerForKey(c.text), c.asInteger);
        // Exact equality is used so the infinite and zero results compare as they are.
        EXPECT_EQ(suite->doubleForKey(c.text), c.asDouble);
    }
}

TEST_F(UserDefaultsTest, SeesWhatAnotherProcessWritesAtTheNextRead) {
    hostWrites({{"kCountNetCarbsMode", 0}, {"last_water_serving", 250}});
    auto suite = UserDefaults::suite(kGroup);
    EXPECT_FALSE(suite->boolForKey("kCountNetCarbsMode"));

    // Same size, same file: only the modification time tells.
    hostWrites({{"kCountNetCarbsMode", 1}, {"last_water_serving", 350}});
    // The rewrite has the same size, so the time is moved forward to make the change visible.
    auto later = std::filesystem::last_write_time(suiteFile()) + std::chrono::seconds(2);
    std::filesystem::last_write_time(suiteFile(), later);
    EXPECT_TRUE(suite->boolForKey("kCountNetCarbsMode"));
    EXPECT_EQ(suite->integerForKey("last_water_serving"), 350);

    // Removing the file leaves the suite with no keys, and unparsable contents read as empty.
    std::filesystem::remove(suiteFile());
    EXPECT_FALSE(suite->objectForKey("last_water_serving"));

    vimo::test::writeFile(suiteFile(), "corrupt");
    EXPECT_EQ(suite->integerForKey("last_water_serving"), 0);
}

// Each host change also pushes the file's time forward by the serving in seconds, so each rewrite
// is clearly newer than the last.
TEST_F(UserDefaultsTest, OneRequestReadsTheFileOnceAndTheNextSeesTheHostsChange) {
    hostWrites({{"last_water_serving", 250}});
    auto suite = UserDefaults::suite(kGroup);
    auto hostChanges = [&](int64_t serving) {
        hostWrites({{"last_water_serving", serving}, {"user_language_code", "de"}});
        auto later = std::filesystem::last_write_time(suiteFile()) + std::chrono::seconds(serving);
        std::filesystem::last_write_time(suiteFile(), later);
    };
    {
        platform::RequestScope request;
        EXPECT_EQ(suite->integerForKey("last_water_serving"), 250);
        hostChanges(350);
        // Inside one scope the earlier state holds even though the file has changed.
        EXPECT_EQ(suite->integerForKey("last_water_serving"), 250) << "a request sees one state of the file";
        suite->setInteger(400, "kWaterGoal");  // its own writes it sees at once
        EXPECT_EQ(suite->integerForKey("kWaterGoal"), 400);
    }
    {
        platform::RequestScope request;
        hostChanges(500);
        EXPECT_EQ(suite->integerForKey("last_water_serving"), 500);
        // The host rewrote the whole file without kWaterGoal, so our earlier write is gone.
        EXPECT_EQ(suite->integerForKey("kWaterGoal"), 0);
    }
}

TEST_F(UserDefaultsTest, WritesReachTheFileWithTheirTypes) {
    hostWrites({{"user_language_code", "de"}});
    auto suite = UserDefaults::suite(kGroup);
    suite->setBool(true, "calculatorfinish");
    suite->setInteger(-2, "kVimoEnergyUnits");
    suite->setFloat(0.1f, "kCarbsGoal");
    suite->setDouble(0.1, "ratio");
    suite->setObject(Dictionary{{"small", 1}}, "widget_types");
    // The host app writes another key between two of our writes; it survives.
    auto stored = onDisk();
    stored["is_carbs_priority"] = true;
    hostWrites(stored);
    suite->setObject(Date(1000), "kVimoDay");

    Dictionary file = onDisk();
    EXPECT_TRUE(file["calculatorfinish"].isBoolean());
    // An integer stays integer-typed on disk.
    EXPECT_EQ(file["kVimoEnergyUnits"].number()->kind(), platform::Number::Kind::Integer);
    EXPECT_EQ(file["kVimoEnergyUnits"].number()->integerValue(), -2);
    // A float is stored as its widened value, not as the double 0.1.
    EXPECT_EQ(file["kCarbsGoal"].number()->doubleValue(), static_cast<double>(0.1f));
    EXPECT_EQ(file["ratio"].number()->doubleValue(), 0.1);
    EXPECT_EQ(file["widget_types"], Value(Dictionary{{"small", 1}}));
    EXPECT_EQ(file["kVimoDay"], Value(Date(1000)));
    EXPECT_EQ(file["user_language_code"], Value("de"));
    EXPECT_EQ(file["is_carbs_priority"], Value(true));

    // Removing a key and setting a null Value both delete it from the file.
    suite->removeObjectForKey("ratio");
    suite->setObject(Value(), "kVimoDay");
    file = onDisk();
    EXPECT_EQ(file.count("ratio"), 0u);
    EXPECT_EQ(file.count("kVimoDay"), 0u);
    EXPECT_TRUE(suite->synchronize());
}

// An array holding a null cannot be serialised. It is kept neither in memory nor on disk, and one
// line is logged.
TEST_F(UserDefaultsTest, RefusesValuesAPropertyListCannotHold) {
    auto suite = UserDefaults::suite(kGroup);
    platform::ScopedLogCapture log;
    suite->setObject(Array{1, nullptr}, "list");
    EXPECT_FALSE(suite->objectForKey("list"));
    EXPECT_EQ(onDisk().count("list"), 0u);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(UserDefaultsTest, KeepsUnsavedValuesUntilSynchronizeCanWrite) {
    auto suite = UserDefaults::suite(kGroup);
    // A file where the preferences folder belongs makes every write fail, also for root.
    vimo::test::writeFile(suiteFile().parent_path(), "in the way");
    suite->setInteger(5, "last_water_serving");
    // The failed value still reads back from memory, and synchronize reports false until the path
    // is clear.
    EXPECT_EQ(suite->integerForKey("last_water_serving"), 5);
    EXPECT_FALSE(suite->synchronize());

    std::filesystem::remove(suiteFile().parent_path());
    EXPECT_TRUE(suite->synchronize());
    EXPECT_EQ(onDisk()["last_water_serving"], Value(5));
}

// The standard suite sits under the same root, named after program_invocation_short_name, and is
// separate from the group suite.
TEST_F(UserDefaultsTest, StandardSuiteIsTheProgramsOwn) {
    auto standard = UserDefaults::standard();
    ASSERT_TRUE(standard);
    const std::string program = program_invocation_short_name;
    EXPECT_EQ(standard->file(), dir_ / program / "Library/Preferences" / (program + ".plist"));
    standard->setInteger(3, "count");
    EXPECT_EQ(PropertyList::readFile(standard->file())->find("count")->number()->integerValue(), 3);
    EXPECT_FALSE(UserDefaults::suite(kGroup)->objectForKey("count"));
}

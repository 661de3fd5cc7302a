/*
 * Checks every lookup function of Localizable against one test bundle, and tells by the returned
 * text which bundle, table and default each one used. The plain lookups read the main bundle in
 * the device language. The preferred-bundle lookups read the folder for the shared
 * LocalizablePreference's code.
 */
#include "store/Localizable.h"

#include "store/LocalizablePreference.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The device speaks English and prefers German for the preferred bundle, so
// each case shows which bundle it read.
TEST(Localizable, EachOperationReadsItsBundleTableAndDefault) {
    vimo::test::TestBundle bundle({}, {vimo::test::testResources() / "LocalizationBundle"});
    platform::ScopedPreferredLanguages languages({"en"});
    // The preferred-bundle lookups read the code set on the shared instance. English on the device
    // and German here make the two kinds of bundle tell apart.
    vimo::LocalizablePreference::shared()->setPreferredLanguageCode("de");
    auto russian = platform::Bundle::bundleWithPath(bundle.path() / "ru.lproj");

    struct Case {
        const char* name;
        std::function<std::string()> lookUp;
        std::string expected;
    };
    // A missing key returns the given value, or the key itself when the value is empty or absent.
    // A table the bundle lacks also gives back the key, and a key found only in English is not
    // fetched from there for the German bundle. A stored empty text is returned as it is.
    const Case cases[] = {
        {"localized", [] { return vimo::localized("greeting"); }, "Hello"},
        {"localized, missing key", [] { return vimo::localized("nowhere"); }, "nowhere"},
        {"localizedWithComment", [] { return vimo::localizedWithComment("greeting", "note"); }, "Hello"},
        {"localizedFromTable", [] { return vimo::localizedFromTable("greeting", "Extra"); }, "Hello from Extra"},
        {"localizedFromTable, comment", [] { return vimo::localizedFromTable("greeting", "Extra", "note"); },
         "Hello from Extra"},
        {"localizedInBundle", [&] { return vimo::localizedInBundle("greeting", russian, "x"); }, "Привет"},
        {"localizedInBundle, missing", [&] { return vimo::localizedInBundle("nowhere", russian, "fallback"); },
         "fallback"},
        {"localizedInBundle, empty value", [&] { return vimo::localizedInBundle("nowhere", russian, ""); }, "nowhere"},
        {"localizedInBundle, table",
         [&] { return vimo::localizedInBundle("greeting", platform::Bundle::mainBundle(), "x", "Extra"); },
         "Hello from Extra"},
        {"localizedInBundleFromTable, missing table", [&] { return vimo::localizedInBundleFromTable("greeting", russian, "Extra"); },
         "greeting"},
        {"localizedInPreferredBundle", [] { return vimo::localizedInPreferredBundle("greeting"); }, "Hallo"},
        {"localizedInPreferredBundle, missing", [] { return vimo::localizedInPreferredBundle("englishOnly"); },
         "englishOnly"},
        {"localizedInPreferredBundleWithValue",
         [] { return vimo::localizedInPreferredBundleWithValue("englishOnly", "fallback"); }, "fallback"},
        {"localizedInPreferredBundleFromTable",
         [] { return vimo::localizedInPreferredBundleFromTable("greeting", "Extra"); }, "Hallo aus Extra"},
        {"localizedInPreferredBundleFromTable, value",
         [] { return vimo::localizedInPreferredBundleFromTable("nowhere", "Extra", "fallback"); }, "fallback"},
        {"an empty text is a text", [] { return vimo::localizedInPreferredBundle("emptyInGerman"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lookUp(), c.expected);
    }
}

}  // namespace

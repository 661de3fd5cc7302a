/*
 * Checks that option texts come from the string table of the user's language, where a language
 * code stored in the app group wins over the device's first preferred language. Each option
 * identifier maps to a table key, and expectTexts compares every option's display string with the
 * text read straight from that language's folder of the bundle. Test helpers set the preferred
 * languages, the bundle and the app group defaults for the test's scope. The last test writes its
 * own tables to show how empty and absent translations are shown.
 */
#include "intents/IntentHandler.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Locale.h"
#include "tests/support/TestBundle.h"

#include <gtest/gtest.h>

namespace {

using namespace vimo;

// Pairs an option's identifier with the table key of its text. The arrays list the pairs in the
// options' fixed order, which expectTexts relies on by index.
struct OptionKey {
    const char* identifier;
    const char* key;
};
// "calories" reads "energy" whatever the energy unit.
const OptionKey kOneCircleKeys[] = {{"calories", "energy"}, {"carbs", "carbs"}, {"protein", "protein"},
                                    {"fat", "fat"},         {"water", "water"}, {"fasting", "fasting.widget.title"}};
const OptionKey kFoodListKeys[] = {{"Recent", "recent"}, {"Favorites", "favorites"}};

// The text of a key in one language folder of the bundle, read directly.
std::string tableText(const std::filesystem::path& bundle, const std::string& language, const std::string& key) {
    // Opens one .lproj folder as a bundle of its own, so the text comes from that table alone,
    // with no language choice in between.
    return platform::Bundle::bundleWithPath(bundle / (language + ".lproj"))->localizedStringForKey(key, std::nullopt, std::nullopt);
}

template <class T>
void expectTexts(const std::vector<std::shared_ptr<T>>& options, const OptionKey* keys, size_t count,
                 const std::filesystem::path& bundle, const std::string& language) {
    // ASSERT, so the loop below never indexes past the end of the options.
    ASSERT_EQ(options.size(), count);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(keys[i].identifier);
        EXPECT_EQ(options[i]->identifier(), keys[i].identifier);
        EXPECT_EQ(options[i]->displayString(), tableText(bundle, language, keys[i].key));
    }
}

// The user's language: the app group's choice, else the device's first
// language. The language is a process-wide choice, so each case runs as a test
// of its own.
struct LanguageCase {
    const char* name;
    std::optional<std::string> appLanguage;
    const char* deviceLanguage;
    const char* table;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class OptionTextsByLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(OptionTextsByLanguage, ComeFromTheTableOfTheUsersLanguage) {
    const auto& c = GetParam();
    // Scoped: the device languages set here hold only until the test ends.
    platform::ScopedPreferredLanguages device({c.deviceLanguage});
    test::TestBundle bundle;
    test::TestAppGroups groups;
    platform::Dictionary defaults;
    // With no app language the key is left out altogether, so the device language decides.
    if (c.appLanguage) defaults["user_language_code"] = *c.appLanguage;
    // The defaults are written before allOptions is called, because the texts are read when the
    // options are built.
    groups.writeUserDefaults(defaults);

    expectTexts(OneCircleWidgetType::allOptions(), kOneCircleKeys, std::size(kOneCircleKeys), bundle.path(), c.table);
    expectTexts(FoodListType::allOptions(), kFoodListKeys, std::size(kFoodListKeys), bundle.path(), c.table);
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionTextsByLanguage,
                         ::testing::Values(LanguageCase{"deviceEnglish", std::nullopt, "en-US", "en"},
                                           LanguageCase{"deviceGerman", std::nullopt, "de-DE", "de"},
                                           LanguageCase{"appGermanOnEnglishDevice", "de", "en-US", "de"},
                                           LanguageCase{"appRussianOnGermanDevice", "ru", "de-DE", "ru"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionTexts, DefaultsShowTheirOptionsText) {
    platform::ScopedPreferredLanguages device({"en"});
    test::TestBundle bundle;
    test::TestAppGroups groups;
    groups.writeUserDefaults({{"user_language_code", platform::Value("de")}});
    auto handler = IntentHandler::init();
    // The default operations accept a null intent.
    auto oneCircle = handler->defaultTypeForOneCircleWidget(nullptr);
    auto foodList = handler->defaultTypeForFoodList(nullptr);
    ASSERT_TRUE(oneCircle) << "no default one-circle option";
    ASSERT_TRUE(foodList) << "no default food-list option";
    EXPECT_EQ(oneCircle->displayString(), tableText(bundle.path(), "de", "carbs"));
    EXPECT_EQ(foodList->displayString(), tableText(bundle.path(), "de", "favorites"));
    // Guards the check above: if the German and English texts were equal, it could pass with the
    // wrong language.
    EXPECT_NE(tableText(bundle.path(), "de", "carbs"), tableText(bundle.path(), "en", "carbs"));
}

// A translation that is empty falls back to English; one that is missing shows its key.
TEST(OptionTexts, EmptyTranslationFallsBackToEnglishAndMissingShowsTheKey) {
    test::TempDir resources;
    // The English table has no keys for protein, fat or fasting.widget.title, so those can only
    // show their keys.
    test::writeFile(resources / "en.lproj/Localizable.strings",
                    "\"energy\" = \"Energy\";\n\"carbs\" = \"Carbs\";\n\"water\" = \"Water\";\n"
                    "\"recent\" = \"Recent\";\n\"favorites\" = \"Favorites\";\n");
    // German gives empty texts for carbs and favorites and has no water key at all, though English
    // does.
    test::writeFile(resources / "de.lproj/Localizable.strings",
                    "\"energy\" = \"Energie\";\n\"carbs\" = \"\";\n\"favorites\" = \"\";\n\"recent\" = \"Zuletzt\";\n");
    platform::ScopedPreferredLanguages device({"en"});
    // The bundle reads its tables from the temporary folder written above.
    test::TestBundle bundle({}, {resources.path()});
    test::TestAppGroups groups;
    groups.writeUserDefaults({{"user_language_code", platform::Value("de")}});

    std::vector<std::string> oneCircle;
    for (const auto& option : OneCircleWidgetType::allOptions()) oneCircle.push_back(option->displayString());
    // Traced: energy is found in German; carbs is empty and falls back to English "Carbs"; water
    // is absent from German and shows its key, although English has "Water"; protein, fat and
    // fasting are absent from both tables.
    EXPECT_EQ(oneCircle, (std::vector<std::string>{"Energie", "Carbs", "protein", "fat", "water", "fasting.widget.title"}));
    std::vector<std::string> foodList;
    for (const auto& option : FoodListType::allOptions()) foodList.push_back(option->displayString());
    EXPECT_EQ(foodList, (std::vector<std::string>{"Zuletzt", "Favorites"}));
    auto fallback = IntentHandler::init()->defaultTypeForOneCircleWidget(nullptr);
    ASSERT_TRUE(fallback) << "no default one-circle option";
    // The default takes the same path: the empty German carbs text gives English "Carbs".
    EXPECT_EQ(fallback->displayString(), "Carbs");
}

}  // namespace

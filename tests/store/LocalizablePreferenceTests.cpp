/*
 * Checks how LocalizablePreference takes a language code from the device's preferred languages
 * once, when it is created. It also checks how codes map to .lproj folders of a test bundle, with
 * each mapping cached, including a fallback to the main bundle. ScopedPreferredLanguages and
 * TestBundle set the device languages and the bundle for the span of each test.
 */
#include "store/LocalizablePreference.h"

#include "tests/support/TestBundle.h"

#include "platform/foundation/Locale.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using vimo::LocalizablePreference;

namespace {

vimo::test::TestBundle localizationBundle() {
    return vimo::test::TestBundle({}, {vimo::test::testResources() / "LocalizationBundle"});
}

// An empty path stands for no bundle, so a null result fails the path comparison instead of being
// dereferenced.
fs::path pathOf(const std::shared_ptr<platform::Bundle>& bundle) {
    return bundle ? fs::path(bundle->bundlePath()) : fs::path();
}

TEST(LocalizablePreference, PreferredLanguageCodeIsTheFirstLanguageWithoutRegion) {
    struct Case {
        std::vector<std::string> languages;
        std::string expected;
    };
    // The region after a hyphen or underscore and any encoding suffix are dropped, so ru_RU.UTF-8
    // gives ru. Only the first language counts.
    const Case cases[] = {
        {{"de-AT", "en"}, "de"},
        {{"ru_RU.UTF-8"}, "ru"},
        {{"pt-BR", "de"}, "pt"},
        {{"en"}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languages.front());
        platform::ScopedPreferredLanguages languages(c.languages);
        EXPECT_EQ(LocalizablePreference::fetchPreferredLanguageCode(), c.expected);
        EXPECT_EQ(LocalizablePreference().preferredLanguageCode(), c.expected);
    }
}

TEST(LocalizablePreference, TakesTheDeviceLanguageOnceAtCreation) {
    std::optional<LocalizablePreference> preference;
    {
        platform::ScopedPreferredLanguages languages({"de"});
        preference.emplace();
    }
    platform::ScopedPreferredLanguages languages({"ru"});
    EXPECT_EQ(preference->preferredLanguageCode(), "de");
}

TEST(LocalizablePreference, BundleOfALanguageIsItsFolder) {
    auto bundle = localizationBundle();
    LocalizablePreference preference;
    EXPECT_EQ(pathOf(preference.preferredBundleWithCode("ru")), fs::canonical(bundle.path() / "ru.lproj"));
    EXPECT_EQ(preference.preferredBundleWithCode("ru")->localizedStringForKey("greeting", std::nullopt, std::nullopt),
              "Привет");
    EXPECT_EQ(preference.cachedBundles().count("ru"), 1u);
}

TEST(LocalizablePreference, CodeWithoutFolderMapsToTheMainBundleForGood) {
    auto bundle = localizationBundle();
    LocalizablePreference preference;
    auto first = preference.preferredBundleWithCode("fr");
    EXPECT_EQ(first, platform::Bundle::mainBundle());
    ASSERT_EQ(preference.cachedBundles().count("fr"), 1u);

    // A folder that appears later is not looked for again.
    fs::create_directories(bundle.path() / "fr.lproj");
    EXPECT_EQ(preference.preferredBundleWithCode("fr"), first);
    // A fresh preference has no cached entry, so it finds the folder created after the first
    // lookup.
    EXPECT_NE(LocalizablePreference().preferredBundleWithCode("fr"), first);
}

TEST(LocalizablePreference, NoCodeFindsTheFirstLanguageFolderAndCachesNothing) {
    auto bundle = localizationBundle();
    LocalizablePreference preference;
    // Without a code the lookup takes the bundle's first language folder, de.lproj here, and
    // stores nothing.
    EXPECT_EQ(pathOf(preference.preferredBundleWithCode(std::nullopt)), fs::canonical(bundle.path() / "de.lproj"));
    EXPECT_TRUE(preference.cachedBundles().empty());
}

TEST(LocalizablePreference, SharedIsOneInstance) {
    EXPECT_EQ(LocalizablePreference::shared(), LocalizablePreference::shared());
}

}  // namespace

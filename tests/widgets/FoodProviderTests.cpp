/*
 * Checks the food widget's provider and how it draws under each list configuration. The fixture
 * pins Berlin and the clock and writes user defaults for language and carbs priority into an
 * app-group container. write() must run after any change so the shared preferences read the new
 * file before the provider is called. Helpers turn the completion-based getSnapshot and
 * getTimeline into plain values, and the host test goes through the widget's own configuration to
 * the drawn rows and their links.
 */
#include "widgets/food/FoodProvider.h"
#include "widgets/food/FoodWidget.h"

#include "intents/IntentClasses.h"

#include "store/SharedPreference.h"

#include "tests/support/AppGroupFixture.h"
#include "tests/widgets/FoodWidgetTestSupport.h"
#include "tests/widgets/ViewTestSupport.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/widgetkit/ConfigurationIntent.h"

#include <gtest/gtest.h>

namespace vimo::test {
namespace {

using platform::WidgetFamily;

// The emoji lines expected with carbs priority on and off.
const char* const kCarbsLine = "🥑 🥚 🥓 🧀";
const char* const kMeatLine = "🥩 🍗 🍖 🥓";

// Builds a configuration intent whose type uses the same string as its identifier and its display
// text.
std::shared_ptr<FoodListTypeIntent> configured(const std::string& identifier) {
    auto intent = FoodListTypeIntent::init();
    intent->setType(FoodListType::initWithIdentifier(identifier, identifier));
    return intent;
}

std::vector<std::string> names(const std::vector<WidgetFood>& rows) {
    std::vector<std::string> out;
    for (const WidgetFood& row : rows) out.push_back(row.name);
    return out;
}

FoodEntry snapshot(const std::shared_ptr<FoodListTypeIntent>& configuration) {
    std::vector<FoodEntry> entries;
    // at(0) throws rather than reading past the end if the completion never ran, so the test stops
    // after the size check has reported it.
    FoodProvider().getSnapshot(configuration, {}, [&](FoodEntry entry) { entries.push_back(std::move(entry)); });
    EXPECT_EQ(entries.size(), 1u);
    return entries.at(0);
}

platform::Timeline<FoodEntry> timeline(const std::shared_ptr<FoodListTypeIntent>& configuration) {
    std::vector<platform::Timeline<FoodEntry>> timelines;
    FoodProvider().getTimeline(configuration, {}, [&](auto t) { timelines.push_back(std::move(t)); });
    EXPECT_EQ(timelines.size(), 1u);
    return timelines.at(0);
}

// Berlin on 5 March 2026 at 10:00, an English-speaking user with carbs
// priority, and an empty container.
class FoodProviderTest : public ::testing::Test {
protected:
    FoodProviderTest() {
        // Carbs priority here makes kCarbsLine the expected emoji line in tests that don't
        // override it.
        container_.userDefaults(
            {{"user_language_code", "en"}, {"is_carbs_priority", true}, {"kCountNetCarbsMode", true}});
    }

    // One food eaten this morning and one favourite.
    void addFoods() {
        // One meal on the fixture's day and one favourite, so the Recent and Favorites lists
        // differ: Eggs against Almonds.
        container_.day("2026-03-05").meal({.food = fixture::Food{.name = "Eggs"}, .at = "08:00", .serving = slice()});
        container_.favoriteFood({.name = "Almonds", .defaultServing = slice()});
    }

    static fixture::Serving slice() {
        return {.carbohydrate = 1, .numberOfUnits = 1, .measurementDescription = "slice"};
    }

    // Writes the container and has the shared preferences read it afresh:
    // a rewrite of the same size could look unchanged to a cached reader.
    void write() {
        container_.write();
        SharedPreference::shared()->setSharedDefaults(
            std::make_shared<platform::UserDefaults>(container_.userDefaultsFile()));
    }

    platform::ScopedTimeZone zone_{"Europe/Berlin"};
    platform::ScopedClock clock_{localDate("2026-03-05 10:00")};
    AppGroupFixture container_;
};

TEST_F(FoodProviderTest, EveryConfigurationGetsBothListsAndATimelineUntilTomorrow) {
    addFoods();
    write();
    const platform::Date now = platform::Date::now();
    // Recent, Favorites and an intent with no type all get both lists; the configuration only
    // decides which list is drawn.
    for (const auto& configuration : {configured("Recent"), configured("Favorites"), FoodListTypeIntent::init()}) {
        SCOPED_TRACE(configuration->type() ? *configuration->type()->identifier() : "no option");
        const FoodEntry entry = snapshot(configuration);
        EXPECT_EQ(entry.date, now);
        EXPECT_EQ(entry.configuration, configuration);
        ASSERT_TRUE(entry.data);
        EXPECT_EQ(names(entry.data->recentFoods), std::vector<std::string>{"Eggs"});
        EXPECT_EQ(names(entry.data->favoriteFoods), std::vector<std::string>{"Almonds"});
        EXPECT_EQ(entry.data->emojiPlaceholder, kCarbsLine);

        const platform::Timeline<FoodEntry> t = timeline(configuration);
        ASSERT_EQ(t.entries.size(), 1u);
        EXPECT_EQ(t.entries[0].date, now);
        EXPECT_EQ(t.entries[0].configuration, configuration);
        EXPECT_EQ(t.entries[0].data, entry.data);
        // A single entry at now that reloads at the next local midnight.
        EXPECT_EQ(t.policy, platform::TimelineReloadPolicy::after(localDate("2026-03-06 00:00")));
    }
}

TEST_F(FoodProviderTest, HostConfigurationPicksTheListDrawn) {
    registerIntentClasses();  // the host's configuration names the intent's "type" parameter
    addFoods();
    write();
    const platform::WidgetConfiguration widget = FoodWidget().body();
    struct Case {
        nlohmann::json configuration;
        const char* row;
        const char* linkPrefix;
    };
    // Recent draws Eggs with a recent-add link, Favorites draws Almonds with a favourite-add link,
    // and a null configuration falls back to the favourites.
    const Case cases[] = {
        {{{"type", {{"identifier", "Recent"}, {"displayString", "Recent"}}}}, "Eggs", "vimo://widget/recent/add/"},
        {{{"type", {{"identifier", "Favorites"}, {"displayString", "Favorites"}}}}, "Almonds",
         "vimo://widget/favorite/add/"},
        {nullptr, "Almonds", "vimo://widget/favorite/add/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration.dump());
        // The same row must be drawn in both the medium and large families.
        for (WidgetFamily family : {WidgetFamily::systemMedium, WidgetFamily::systemLarge}) {
            SCOPED_TRACE(platform::debugDescription(family));
            platform::WidgetTimeline t =
                widget.timeline(platform::configurationIntent(widget, c.configuration), {.family = family});
            ASSERT_EQ(t.entries.size(), 1u);
            std::vector<DrawnRow> rows = drawnRows(layoutFoodEntry(widget, t.entries[0], family));
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0].name, c.row);
            EXPECT_TRUE(rows[0].url->absoluteString().starts_with(c.linkPrefix)) << rows[0].url->absoluteString();
        }
    }
}

TEST_F(FoodProviderTest, EmptyContainerGivesEmptyListsAndTheEmojiLineOfThePriority) {
    const platform::WidgetConfiguration widget = FoodWidget().body();
    // Each pass rewrites the priority flag and calls write(), so the second pass sees false.
    for (auto [carbsPriority, line] : {std::pair{true, kCarbsLine}, std::pair{false, kMeatLine}}) {
        SCOPED_TRACE(carbsPriority);
        container_.userDefaults({{"is_carbs_priority", carbsPriority}});
        write();
        const FoodEntry entry = snapshot(configured("Favorites"));
        ASSERT_TRUE(entry.data);
        EXPECT_TRUE(entry.data->recentFoods.empty());
        EXPECT_TRUE(entry.data->favoriteFoods.empty());
        EXPECT_EQ(entry.data->emojiPlaceholder, line);

        // The drawn empty state is a single text node that ends with a blank line followed by the
        // priority's emoji line.
        platform::WidgetTimeline t = widget.timeline(configured("Recent"), {.family = WidgetFamily::systemMedium});
        ASSERT_EQ(t.entries.size(), 1u);
        platform::view::RenderTree tree = layoutFoodEntry(widget, t.entries[0], WidgetFamily::systemMedium);
        std::vector<const platform::view::RenderNode*> texts =
            nodesOfKind(tree.root, platform::view::RenderNodeKind::text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_TRUE(joinedText(*texts[0]).ends_with(std::string("\n\n") + line)) << joinedText(*texts[0]);
    }
}

TEST_F(FoodProviderTest, ReloadsAtTheStartOfTheNextDayInTheDeviceZone) {
    write();
    struct Case {
        const char* zone;
        const char* now;
        const char* reload;  // read in the case's zone
    };
    // The reload is the next midnight in the case's zone, so the length of a day follows daylight
    // saving: 29 March has 23 hours and 25 October has 25. At 23:30 UTC on 5 March, Berlin is
    // already at 00:30 on the 6th, so its next midnight is 23:00 UTC on the 6th. New York is then
    // at 18:30 on the 5th, so its next midnight is 05:00 UTC on the 6th.
    const Case cases[] = {
        {"Europe/Berlin", "2026-03-05 00:00", "2026-03-06 00:00"},
        {"Europe/Berlin", "2026-03-05 23:59:59", "2026-03-06 00:00"},
        {"Europe/Berlin", "2026-03-29 12:00", "2026-03-30 00:00"},  // a 23-hour day
        {"Europe/Berlin", "2026-10-25 12:00", "2026-10-26 00:00"},  // a 25-hour day
        {"Europe/Berlin", "2026-03-05T23:30:00Z", "2026-03-06T23:00:00Z"},
        {"America/New_York", "2026-03-05T23:30:00Z", "2026-03-06T05:00:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.now);
        // The zone and clock are set per case over the fixture's, zone first so that c.now is read
        // in it.
        platform::ScopedTimeZone zone(c.zone);
        platform::ScopedClock clock(localDate(c.now));
        const platform::Timeline<FoodEntry> t = timeline(configured("Recent"));
        ASSERT_EQ(t.entries.size(), 1u);
        EXPECT_EQ(t.entries[0].date, localDate(c.now));
        EXPECT_EQ(t.policy, platform::TimelineReloadPolicy::after(localDate(c.reload)));
    }
}

TEST_F(FoodProviderTest, PlaceholderHasTheSampleRowsInBothListsAndNoOption) {
    // The placeholder needs no container: it has sample rows in both lists, no emoji line, and a
    // configuration with no type.
    const FoodEntry entry = FoodProvider().placeholder({});
    EXPECT_EQ(entry.date, platform::Date::now());
    ASSERT_TRUE(entry.data);
    EXPECT_EQ(names(entry.data->favoriteFoods),
              (std::vector<std::string>{"Egg", "Bread", "Avocado", "Chicken", "Bacon"}));
    EXPECT_EQ(entry.data->recentFoods, entry.data->favoriteFoods);
    EXPECT_EQ(entry.data->emojiPlaceholder, std::nullopt);
    ASSERT_NE(entry.configuration, nullptr);
    EXPECT_EQ(entry.configuration->type(), nullptr);
}

}  // namespace
}  // namespace vimo::test

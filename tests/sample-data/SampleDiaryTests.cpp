#include "tools/sample-data/SampleContainer.h"

#include "tests/support/LocalTime.h"
#include "tests/support/TestBundle.h"

#include "widgetdata/FormattingHelper.h"
#include "widgetdata/Settings.h"
#include "widgetdata/WidgetDataStore.h"

#include "store/DatastoreUtility.h"
#include "store/SharedPreference.h"
#include "store/VimoDay.h"
#include "store/WidgetPersistentStore.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/objectstore/PersistentStoreCoordinator.h"

#include <gtest/gtest.h>

#include <map>

namespace vimo::test {
namespace {

const char* const kRecipes[] = {"Spinach Frittata", "Salmon Avocado Bowl"};
constexpr size_t kBreakfast = 0, kDinner = 2;  // meal slots 1 and 3

// What the widgets read of the sample diary at one clock.
struct Diary {
    double calories = 0, netCarbs = 0;                     // the day's totals
    std::vector<double> caloriesBySlot, netCarbsBySlot;    // the rings' meal segments
    // Each list's rows by name, with energy first and with carbohydrates first.
    std::map<std::string, std::map<std::string, std::string>> energyRows, carbsRows;
};

// The sample container at 5 March 2026, Berlin time, read by the widget data
// builder in the case's language.
class SampleDiaryTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
protected:
    ~SampleDiaryTest() override { platform::store::PersistentStoreCoordinator::waitForAllAdditionsInProcess(); }

    Diary at(const char* clock) {
        // The builder of the clock before may still be adding its store files.
        platform::store::PersistentStoreCoordinator::waitForAllAdditionsInProcess();
        platform::ScopedClock now(localDate(std::string("2026-03-05 ") + clock));
        sample::writeSampleContainer(bundle.path(), groups.root());

        Diary diary;
        {
            WidgetDataStore store = builder(false);
            std::shared_ptr<VimoDay> day = store.fetchTodayDay();
            if (!day) throw std::runtime_error("the sample has no day for the clock");
            diary.calories = day->currentCalories().value_or(platform::Number(0)).doubleValue();
            diary.netCarbs = day->currentNetCarbs().value_or(platform::Number(0)).doubleValue();
            WidgetSettings settings = store.makeWidgetSettings();
            diary.caloriesBySlot = store.mealSlotTotals(day, NutrientType::calories, settings);
            diary.netCarbsBySlot = store.mealSlotTotals(day, NutrientType::carbs, settings);
            diary.energyRows = rows(store);
        }
        WidgetDataStore carbsFirst = builder(true);
        diary.carbsRows = rows(carbsFirst);
        return diary;
    }

    platform::ScopedTimeZone zone{"Europe/Berlin"};
    platform::ScopedLocale locale{GetParam().second};
    TestBundle bundle;
    TestAppGroups groups;

private:
    // The sample's own user defaults, in the case's language, with the
    // priority nutrient the user may choose.
    WidgetDataStore builder(bool carbsFirst) {
        auto file = groups.userDefaultsFile();
        auto read = platform::PropertyList::readFile(file);
        if (!read || !read->isDictionary()) throw std::runtime_error("the sample wrote no user defaults");
        platform::Dictionary defaults = *read->dictionary();
        defaults["user_language_code"] = platform::Value(std::string(GetParam().first));
        defaults["is_carbs_priority"] = platform::Value(carbsFirst);
        groups.writeUserDefaults(defaults);
        SharedPreference::shared()->setSharedDefaults(std::make_shared<platform::UserDefaults>(file));
        return WidgetDataStore(Settings::init(),
                               WidgetPersistentStore::initPersistentService(DatastoreUtility::initInMemoryStore(false)));
    }

    static std::map<std::string, std::map<std::string, std::string>> rows(WidgetDataStore& store) {
        std::map<std::string, std::map<std::string, std::string>> lists;
        for (const WidgetFood& row : store.makeRecentFoods()) lists["Recent"][row.name] = row.info;
        for (const WidgetFood& row : store.makeFavoriteFoods()) lists["Favorites"][row.name] = row.info;
        return lists;
    }
};

// The figure that leads a row's info line ("240" of "240 kcal • 1 portion").
std::string leadingFigure(const std::string& info) { return info.substr(0, info.find_first_not_of("0123456789.,")); }

// A recipe row shows what one portion of it brings to the day: at every
// clock, in both lists, the energy and the carbohydrates that eating it adds
// to the day's totals and to its meal's segment of the rings.
TEST_P(SampleDiaryTest, RecipeRowsShowWhatEatingThemAddsToTheDay) {
    struct Added {
        double calories, netCarbs, slotCalories, slotNetCarbs;
    };
    auto added = [](const Diary& before, const Diary& after, size_t slot) {
        return Added{after.calories - before.calories, after.netCarbs - before.netCarbs,
                     after.caloriesBySlot[slot] - before.caloriesBySlot[slot],
                     after.netCarbsBySlot[slot] - before.netCarbsBySlot[slot]};
    };
    // Breakfast's frittata at 08:00 and dinner's bowl at 19:00.
    std::map<std::string, Diary> diaries;
    for (const char* clock : {"07:00", "07:45", "08:15", "13:00", "18:45", "19:15", "23:30"})
        diaries[clock] = at(clock);
    const std::map<std::string, Added> portions = {
        {"Spinach Frittata", added(diaries["07:45"], diaries["08:15"], kBreakfast)},
        {"Salmon Avocado Bowl", added(diaries["18:45"], diaries["19:15"], kDinner)},
    };

    auto shown = [](double amount) { return FormattingHelper::metricQuantityString(amount); };
    for (const auto& [name, portion] : portions) {
        SCOPED_TRACE(name);
        ASSERT_GT(portion.calories, 0);
        EXPECT_EQ(shown(portion.slotCalories), shown(portion.calories));
        EXPECT_EQ(shown(portion.slotNetCarbs), shown(portion.netCarbs));
    }
    for (const auto& [clock, diary] : diaries) {
        for (const char* list : {"Recent", "Favorites"}) {
            for (const char* name : kRecipes) {
                SCOPED_TRACE(std::string(clock) + ", " + list + ", " + name);
                const Added& portion = portions.at(name);
                auto energy = diary.energyRows.at(list).find(name);
                ASSERT_NE(energy, diary.energyRows.at(list).end());
                EXPECT_EQ(leadingFigure(energy->second), shown(portion.calories)) << energy->second;
                auto carbs = diary.carbsRows.at(list).find(name);
                ASSERT_NE(carbs, diary.carbsRows.at(list).end());
                EXPECT_EQ(leadingFigure(carbs->second), shown(portion.netCarbs)) << carbs->second;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SampleDiaryTest,
                         ::testing::Values(std::pair{"en", "en_US"}, std::pair{"de", "de_DE"},
                                           std::pair{"ru", "ru_RU"}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace vimo::test

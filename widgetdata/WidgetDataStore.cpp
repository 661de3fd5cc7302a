/*
 * Builds the four-circles widget record from today's stored day, the user's Settings and the host
 * app's shared preferences. makeFourCirclesData fetches today's day first, then takes one
 * WidgetSettings snapshot that every nutrient circle and the water circle read, and adds the
 * fasting data last. The store comes from the constructor or, without one, from the shared
 * manager. With no store there is no day, so no meals are found and no water counts as drunk.
 */
#include "widgetdata/WidgetDataStore.h"

#include "widgetdata/DateHelpers.h"
#include "widgetdata/NumberConversion.h"
#include "widgetdata/Settings.h"

#include "store/LocalizablePreference.h"
#include "store/SharedPreference.h"
#include "store/VimoDay.h"
#include "store/VimoMeal.h"
#include "store/WidgetPersistentStore.h"

namespace vimo {

namespace {

// The host app's water units: millilitres, US fluid ounces, US cups.
double millilitresPerWaterUnit(WaterUnit unit)
{
    // The raw value picks the factor, and any value other than 1 or 2 leaves millilitres
    // unchanged. For example, a goal of 2000 ml in ounces is 2000 / 29.5735 ≈ 67.6.
    switch (static_cast<int64_t>(unit)) {
    case 1:
        return 29.5735;
    case 2:
        return 236.588;
    default:
        return 1;
    }
}

WaterPortion waterPortion(int64_t stored)
{
    // 0 and any unknown stored value both fall back to the small portion.
    switch (stored) {
    case 1:
        return WaterPortion::medium;
    case 2:
        return WaterPortion::large;
    default:
        return WaterPortion::small;
    }
}

}  // namespace

WidgetDataStore::WidgetDataStore(std::shared_ptr<Settings> settings)
    : settings_(std::move(settings))
{
}

WidgetDataStore::WidgetDataStore(std::shared_ptr<Settings> settings,
                                 std::shared_ptr<WidgetPersistentStore> persistentStore)
    : WidgetDataStore(std::move(settings))
{
    persistentStore_ = std::move(persistentStore);
}

std::shared_ptr<WidgetPersistentStore> WidgetDataStore::persistentStore() const
{
    // A store given at construction is used as given, even a null one; only without one is
    // sharedManager() asked, and it is asked again at every call.
    return persistentStore_ ? *persistentStore_ : WidgetPersistentStore::sharedManager();
}

std::optional<FourCirclesWidgetData> WidgetDataStore::makeFourCirclesData()
{
    auto day = fetchTodayDay();
    // Held across the four nutrients, so that each meal reads its serving once.
    std::vector<std::shared_ptr<VimoMeal>> meals = day ? day->meals() : std::vector<std::shared_ptr<VimoMeal>>{};
    // Settings are built first because all four nutrient circles read the same snapshot.
    FourCirclesWidgetData data;
    data.settings = makeWidgetSettings();
    data.caloriesData = makeNutrientData(day, NutrientType::calories, data.settings);
    data.carbsData = makeNutrientData(day, NutrientType::carbs, data.settings);
    data.proteinData = makeNutrientData(day, NutrientType::protein, data.settings);
    data.fatData = makeNutrientData(day, NutrientType::fat, data.settings);

    // The water circle is set only once the calculator is finished; otherwise waterData keeps its
    // default.
    if (data.settings.isCalculatorFinished) {
        double goal = finiteOrZero(settings_->goalWater());
        double drunk = 0;
        if (day) {
            if (auto water = day->currentWater())
                drunk = finiteOrZero(water->floatValue());
        }
        double perUnit = millilitresPerWaterUnit(settings_->waterUnit());
        // The remaining amount and the goal are both in the user's water unit. For example, a goal
        // of 2000 with 500 drunk, in cups: 1500 / 236.588 ≈ 6.34 left of 8.45.
        data.waterData = WaterData{finiteOrZero((goal - drunk) / perUnit), goal / perUnit};
    }

    data.fastingData = makeFastingData();
    return data;
}

WidgetSettings WidgetDataStore::makeWidgetSettings()
{
    // The host app may change a flag between two reads, so each one is asked
    // of the shared preferences as it is needed.
    auto prefs = [] { return SharedPreference::shared(); };
    WidgetSettings ws;
    ws.energyUnit = settings_->energyUnit();
    ws.waterUnit = settings_->waterUnit();
    ws.isMealBreakdownOn = prefs()->breakdownByMeals();
    ws.isWaterWidgetOn = prefs()->isWaterWidgetEnabled();
    ws.isFastingWidgetOn = prefs()->isFastingWidgetEnabled();
    ws.isNetCarbsOn = prefs()->isNetCarbsMode();
    ws.isActivitiesToGoalsEnabled = !prefs()->isActivitiesToGoalsIsOff();
    ws.isCalculatorFinished = prefs()->isCalculatorFinished();
    // With no app language set, the device's preferred language is used, and English only when
    // neither is available.
    if (auto code = prefs()->languageCode())
        ws.languageCode = *code;
    else if (auto device = LocalizablePreference::shared()->preferredLanguageCode())
        ws.languageCode = *device;
    else
        ws.languageCode = "en";
    ws.lastWaterServing = waterPortion(prefs()->lastWaterServing());
    ws.isCarbsPriority = prefs()->isCarbsPriority();
    return ws;
}

std::shared_ptr<VimoDay> WidgetDataStore::fetchTodayDay()
{
    auto store = persistentStore();
    if (!store)
        return nullptr;
    // Days are looked up by the start of their day, so a day stored at any other moment of today
    // is not found.
    return store->getDayWithDate(startOfDay(platform::Date::now()));
}

}  // namespace vimo

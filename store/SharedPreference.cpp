/*
 * Wraps the app group's user defaults, opened from the suite named by the main bundle's
 * "AppGroupIdentifier" entry, in typed getters and setters over fixed keys. Each accessor first
 * checks for the suite; without one it yields the missing-key value or does nothing. Plain Boolean
 * and float keys go through four private helpers, while dates, integers, the language code and the
 * widget dictionary talk to the suite directly. The language code is the only value filtered on
 * read: it must pass a length cap and a character check before it is returned.
 */
#include "store/SharedPreference.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/ProcessState.h"

namespace vimo {
namespace {

// The keys the host app writes; they are its interface and never change.
constexpr const char* kWaterWidget = "kVimoWaterWidget";
constexpr const char* kFastingWidget = "kVimoFastingWidget";
constexpr const char* kSavedInfoDate = "kVimoDay";
constexpr const char* kEnergyUnits = "kVimoEnergyUnits";
constexpr const char* kWaterPercent = "kVimoWaterPercent";
constexpr const char* kBreakdownByMeals = "kVimoBreakdownByMeals";
// The remaining keys use the host app's own spellings, lower-case and prefix-free ones included; a
// changed spelling reads the missing-key value instead.
constexpr const char* kCalculatorFinished = "calculatorfinish";
constexpr const char* kNetCarbsMode = "kCountNetCarbsMode";
constexpr const char* kActivitiesToGoalsOff = "activity_goals_is_off";
constexpr const char* kLastWaterServing = "last_water_serving";
constexpr const char* kCarbsPriority = "is_carbs_priority";
constexpr const char* kLanguageCode = "user_language_code";
constexpr const char* kCaloriesGoal = "kCaloriesGoal";
constexpr const char* kCarbsGoal = "kCarbsGoal";
constexpr const char* kProteinGoal = "kProteinGoal";
constexpr const char* kFatGoal = "kFatGoal";
constexpr const char* kCaloriesLeft = "kCaloriesLeft";
constexpr const char* kCarbsLeft = "kCarbsLeft";
constexpr const char* kProteinLeft = "kProteinLeft";
constexpr const char* kFatLeft = "kFatLeft";
constexpr const char* kWidgetTypes = "widget_types";

// The code picks plural rules and a locale, and the bundle looks for a folder
// named after it, so a damaged or hostile one ("../en", "/elsewhere/ru",
// megabytes of text) must never reach ICU or the file system. A language the
// bundle does not ship is still the user's language: its texts come from the
// bundle's fallback, its plural rule and locale from the code.
bool isLanguageTag(const std::string& code) {
    // An empty code is refused, so an empty stored string reads as absent.
    if (code.empty()) return false;
    for (char c : code) {
        bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Dots and slashes fail here, so "../en" and "/elsewhere/ru" are refused, while "pt-BR"
        // and "zh_Hant" pass.
        if (!letterOrDigit && c != '-' && c != '_') return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<SharedPreference> SharedPreference::shared() {
    static auto* instance = new platform::SharedInstance<SharedPreference>;  // never freed, like the phone's singletons
    // The holder is a function-local static pointer, set up once under C++'s thread-safe static
    // rules and kept alive until the process exits.
    return instance->get([] { return std::make_shared<SharedPreference>(); });
}

SharedPreference::SharedPreference() {
    std::optional<platform::Value> group =
        platform::Bundle::mainBundle()->objectForInfoDictionaryKey("AppGroupIdentifier");
    // A missing entry, or one that is not text, leaves the suite null, which sends every accessor
    // below to its fallback.
    if (group && group->string()) sharedDefaults_ = platform::UserDefaults::suite(*group->string());
}

bool SharedPreference::boolFor(const char* key) const {
    return sharedDefaults_ ? sharedDefaults_->boolForKey(key) : false;
}

float SharedPreference::floatFor(const char* key) const {
    return sharedDefaults_ ? sharedDefaults_->floatForKey(key) : 0.0f;
}

void SharedPreference::setBool(bool value, const char* key) {
    // Without a suite the value is dropped, and the caller gets no error to check.
    if (sharedDefaults_) sharedDefaults_->setBool(value, key);
}

void SharedPreference::setFloat(float value, const char* key) {
    if (sharedDefaults_) sharedDefaults_->setFloat(value, key);
}

bool SharedPreference::isWaterWidgetEnabled() const { return boolFor(kWaterWidget); }
void SharedPreference::setIsWaterWidgetEnabled(bool value) { setBool(value, kWaterWidget); }
bool SharedPreference::isFastingWidgetEnabled() const { return boolFor(kFastingWidget); }
void SharedPreference::setIsFastingWidgetEnabled(bool value) { setBool(value, kFastingWidget); }

std::optional<platform::Value> SharedPreference::savedInfoDate() const {
    // Returns whatever object is stored, unchecked, so a caller must test that it holds a date.
    return sharedDefaults_ ? sharedDefaults_->objectForKey(kSavedInfoDate) : std::nullopt;
}

void SharedPreference::setSavedInfoDate(const std::optional<platform::Date>& value) {
    if (!sharedDefaults_) return;
    // An absent date is passed on as an empty Value, so clearing goes through the same setObject
    // call as storing.
    sharedDefaults_->setObject(value ? platform::Value(*value) : platform::Value(), kSavedInfoDate);
}

EnergyUnit SharedPreference::energyUnit() const {
    // The cast does not check the value: a stored 7 comes back as EnergyUnit 7 even if no case has
    // that value, and without a suite the result is 0.
    return static_cast<EnergyUnit>(sharedDefaults_ ? sharedDefaults_->integerForKey(kEnergyUnits) : 0);
}

void SharedPreference::setEnergyUnit(EnergyUnit value) {
    // Stored as its underlying integer, so the host app reads the same number.
    if (sharedDefaults_) sharedDefaults_->setInteger(static_cast<int64_t>(value), kEnergyUnits);
}

float SharedPreference::waterPercent() const { return floatFor(kWaterPercent); }
void SharedPreference::setWaterPercent(float value) { setFloat(value, kWaterPercent); }
bool SharedPreference::breakdownByMeals() const { return boolFor(kBreakdownByMeals); }
void SharedPreference::setBreakdownByMeals(bool value) { setBool(value, kBreakdownByMeals); }
bool SharedPreference::isCalculatorFinished() const { return boolFor(kCalculatorFinished); }
void SharedPreference::setIsCalculatorFinished(bool value) { setBool(value, kCalculatorFinished); }
bool SharedPreference::isNetCarbsMode() const { return boolFor(kNetCarbsMode); }
void SharedPreference::setIsNetCarbsMode(bool value) { setBool(value, kNetCarbsMode); }
bool SharedPreference::isActivitiesToGoalsIsOff() const { return boolFor(kActivitiesToGoalsOff); }
void SharedPreference::setIsActivitiesToGoalsIsOff(bool value) { setBool(value, kActivitiesToGoalsOff); }

int64_t SharedPreference::lastWaterServing() const {
    return sharedDefaults_ ? sharedDefaults_->integerForKey(kLastWaterServing) : 0;
}

void SharedPreference::setLastWaterServing(int64_t value) {
    if (sharedDefaults_) sharedDefaults_->setInteger(value, kLastWaterServing);
}

bool SharedPreference::isCarbsPriority() const { return boolFor(kCarbsPriority); }
void SharedPreference::setIsCarbsPriority(bool value) { setBool(value, kCarbsPriority); }

std::optional<std::string> SharedPreference::languageCode() const {
    // Read at every text look-up: a longer text is refused before it is copied.
    auto code = sharedDefaults_ ? sharedDefaults_->stringForKey(kLanguageCode, platform::limits::kLanguageCodeLength)
                                : std::nullopt;
    // A refused read and a tag with other characters both give nullopt, so callers act as though
    // no code were set.
    if (!code || !isLanguageTag(*code)) return std::nullopt;
    return code;
}

void SharedPreference::setLanguageCode(const std::optional<std::string>& value) {
    if (!sharedDefaults_) return;
    // As with the date, an absent code is stored as an empty Value through setObject.
    sharedDefaults_->setObject(value ? platform::Value(*value) : platform::Value(), kLanguageCode);
}

float SharedPreference::caloriesGoal() const { return floatFor(kCaloriesGoal); }
void SharedPreference::setCaloriesGoal(float value) { setFloat(value, kCaloriesGoal); }
float SharedPreference::carbsGoal() const { return floatFor(kCarbsGoal); }
void SharedPreference::setCarbsGoal(float value) { setFloat(value, kCarbsGoal); }
float SharedPreference::proteinGoal() const { return floatFor(kProteinGoal); }
void SharedPreference::setProteinGoal(float value) { setFloat(value, kProteinGoal); }
float SharedPreference::fatGoal() const { return floatFor(kFatGoal); }
void SharedPreference::setFatGoal(float value) { setFloat(value, kFatGoal); }
float SharedPreference::caloriesLeft() const { return floatFor(kCaloriesLeft); }
void SharedPreference::setCaloriesLeft(float value) { setFloat(value, kCaloriesLeft); }
float SharedPreference::carbsLeft() const { return floatFor(kCarbsLeft); }
void SharedPreference::setCarbsLeft(float value) { setFloat(value, kCarbsLeft); }
float SharedPreference::proteinLeft() const { return floatFor(kProteinLeft); }
void SharedPreference::setProteinLeft(float value) { setFloat(value, kProteinLeft); }
float SharedPreference::fatLeft() const { return floatFor(kFatLeft); }
void SharedPreference::setFatLeft(float value) { setFloat(value, kFatLeft); }

platform::Dictionary SharedPreference::widgetTypes() const {
    if (!sharedDefaults_) return {};
    return sharedDefaults_->dictionaryForKey(kWidgetTypes).value_or(platform::Dictionary{});
}

void SharedPreference::setWidgetTypes(const platform::Dictionary& value) {
    // The dictionary is wrapped as one Value and stored whole under its key.
    if (sharedDefaults_) sharedDefaults_->setObject(platform::Value(value), kWidgetTypes);
}

void SharedPreference::synchronize() {
    // The setters above never call this themselves; it only forwards to the suite.
    if (sharedDefaults_) sharedDefaults_->synchronize();
}

}  // namespace vimo

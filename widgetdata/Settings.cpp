/*
 * Mirrors the app group's Settings.plist in a Settings object. The constructor reads the file
 * once, field by field. save() reads the file again and writes every field back into it, so keys
 * it does not know are kept. sharedSettings() makes a process-wide instance on first use, and the
 * message table exposes the class by name to the host app. Without a bundle, a group identifier or
 * a container, both reading and writing do nothing; an unreadable file posts a notification
 * instead of loading.
 */
#include "widgetdata/Settings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProcessState.h"
#include "platform/foundation/PropertyList.h"
#include "platform/intentkit/ClassRegistry.h"

#include <iostream>

namespace vimo {
namespace {

using platform::Dictionary;
using platform::Number;
using platform::Value;

// The file's name inside the group container. The bundled default is found separately, as the
// resource "Settings" of type "plist".
constexpr const char* kSettingsFileName = "Settings.plist";

// Each reader takes the value only when it has the field's type; anything
// else leaves the field as it was.
std::optional<Number> numberAt(const Dictionary& file, const std::string& key) {
    auto found = file.find(key);
    if (found == file.end()) return std::nullopt;
    return found->second.number();
}

// The stored number is cast straight to the field's type, whether that is an integer or an
// enumeration.
template <class Field>
void readInteger(const Dictionary& file, const std::string& key, Field& field) {
    // Enumerations keep values outside their cases, as the host app stored them.
    if (auto number = numberAt(file, key)) field = static_cast<Field>(number->integerValue());
}

void readReal(const Dictionary& file, const std::string& key, double& field) {
    if (auto number = numberAt(file, key)) field = number->doubleValue();
}

// Only an array of numbers throughout counts; one stray element rejects it all.
std::optional<std::vector<Number>> numbersIn(const Value& value) {
    // A value that is not an array gives none. An empty array gives an empty list, which then
    // clears the disliked foods.
    const platform::Array* array = value.array();
    if (!array) return std::nullopt;
    std::vector<Number> numbers;
    numbers.reserve(array->size());
    for (const Value& element : *array) {
        std::optional<Number> number = element.number();
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

// The write side of readInteger: integers and enumerations are stored as long long numbers.
template <class Field>
Value integerValue(Field field) {
    return Number(static_cast<long long>(field));
}

}  // namespace

// Each call builds a fresh object through the constructor, so each call reads the file.
std::shared_ptr<Settings> Settings::init() { return std::make_shared<Settings>(); }

// Fields keep their declared defaults when there is no path. A missing or non-dictionary file
// posts kEmptySettingsInitializedNotification from inside the constructor and loads nothing.
Settings::Settings() {
    std::optional<std::filesystem::path> path = settingsFilePath();
    if (!path) return;
    std::optional<Value> file = platform::PropertyList::readFile(*path);
    if (!file || !file->isDictionary()) {
        platform::NotificationCenter::defaultCenter()->postNotificationName(kEmptySettingsInitializedNotification);
        return;
    }
    load(*file->dictionary());
}

// Reads a fixed list of keys. A key that is absent or of the wrong type leaves its field
// untouched, so a partial file loads partially.
void Settings::load(const Dictionary& file) {
    readInteger(file, keyEnergyUnit(), energyUnit_);
    readInteger(file, keyWeightUnit(), weightUnit_);
    readInteger(file, keyAge(), age_);
    readReal(file, keyWeight(), weight_);
    readReal(file, keyBodyFatPercentage(), bodyFatPercentage_);
    readInteger(file, keyGender(), gender_);
    readInteger(file, keyActivity(), activityLevel_);
    readInteger(file, keyWeightGoal(), weightGoal_);
    readReal(file, keyWeightGoalKg(), weightGoalKg_);
    readReal(file, keyGoalCalories(), goalCalories_);
    readReal(file, keyGoalFat(), goalFat_);
    readReal(file, keyGoalProtein(), goalProtein_);
    readReal(file, keyGoalCarbs(), goalCarbs_);
    readReal(file, keyGoalWater(), goalWater_);
    // Only a value stored as a date is taken for the weigh-in date.
    if (auto found = file.find(keyWeightInDate()); found != file.end()) {
        if (auto date = found->second.date()) weightInDate_ = *date;
    }
    readInteger(file, keyWaterUnit(), waterUnit_);
    readInteger(file, keyTall(), tall_);
    readInteger(file, keyTallUnit(), tallUnit_);
    readInteger(file, keyWaterIntakeLevel(), waterIntakeLevel_);
    readInteger(file, keySleepType(), sleepType_);
    if (auto found = file.find(keyName()); found != file.end()) {
        if (const std::string* text = found->second.string()) name_ = *text;
    }
    if (auto found = file.find(keyDislikedFoods()); found != file.end()) {
        // Unknown raw values are dropped on the way in, so [1, 9, 4] loads as meat and dairy.
        if (auto raw = numbersIn(found->second)) setDislikedFoodTypesObjCRaw(*raw);
    }
}

// Exposes the shared instance, save and reset, the loaded fields as read-write properties and
// their keys as read-only values, under the names the host app sends.
void Settings::describeMessages(platform::ClassDescription& description) {
    platform::MessageTable<Settings>(description)
        .classObject("sharedSettings", sharedSettings)
        .operation("save", &Settings::save)
        .operation("resetSettings", &Settings::resetSettings)
        .property("energyUnit", &Settings::energyUnit, &Settings::setEnergyUnit)
        .property("weightUnit", &Settings::weightUnit, &Settings::setWeightUnit)
        .property("age", &Settings::age, &Settings::setAge)
        .property("weight", &Settings::weight, &Settings::setWeight)
        .property("weightGoalKg", &Settings::weightGoalKg, &Settings::setWeightGoalKg)
        .property("bodyFatPercentage", &Settings::bodyFatPercentage, &Settings::setBodyFatPercentage)
        .property("gender", &Settings::gender, &Settings::setGender)
        .property("activityLevel", &Settings::activityLevel, &Settings::setActivityLevel)
        .property("weightGoal", &Settings::weightGoal, &Settings::setWeightGoal)
        .property("goalCalories", &Settings::goalCalories, &Settings::setGoalCalories)
        .property("goalFat", &Settings::goalFat, &Settings::setGoalFat)
        .property("goalProtein", &Settings::goalProtein, &Settings::setGoalProtein)
        .property("goalCarbs", &Settings::goalCarbs, &Settings::setGoalCarbs)
        .property("goalWater", &Settings::goalWater, &Settings::setGoalWater)
        .property("weightInDate", &Settings::weightInDate, &Settings::setWeightInDate)
        .property("waterUnit", &Settings::waterUnit, &Settings::setWaterUnit)
        .property("tall", &Settings::tall, &Settings::setTall)
        .property("tallUnit", &Settings::tallUnit, &Settings::setTallUnit)
        .property("waterIntakeLevel", &Settings::waterIntakeLevel, &Settings::setWaterIntakeLevel)
        .property("sleepType", &Settings::sleepType, &Settings::setSleepType)
        .property("name", &Settings::name, &Settings::setName)
        .property("dislikedFoodTypesObjCRaw", &Settings::dislikedFoodTypesObjCRaw,
                  &Settings::setDislikedFoodTypesObjCRaw)
        .readOnly("keyEnergyUnit", &Settings::keyEnergyUnit)
        .readOnly("keyWeightUnit", &Settings::keyWeightUnit)
        .readOnly("keyAge", &Settings::keyAge)
        .readOnly("keyWeight", &Settings::keyWeight)
        .readOnly("keyWeightGoalKg", &Settings::keyWeightGoalKg)
        .readOnly("keyBodyFatPercentage", &Settings::keyBodyFatPercentage)
        .readOnly("keyGender", &Settings::keyGender)
        .readOnly("keyActivity", &Settings::keyActivity)
        .readOnly("keyWeightGoal", &Settings::keyWeightGoal)
        .readOnly("keyGoalCalories", &Settings::keyGoalCalories)
        .readOnly("keyGoalFat", &Settings::keyGoalFat)
        .readOnly("keyGoalProtein", &Settings::keyGoalProtein)
        .readOnly("keyGoalCarbs", &Settings::keyGoalCarbs)
        .readOnly("keyGoalWater", &Settings::keyGoalWater)
        .readOnly("keyWeightInDate", &Settings::keyWeightInDate)
        .readOnly("keyWaterUnit", &Settings::keyWaterUnit)
        .readOnly("keyTall", &Settings::keyTall)
        .readOnly("keyTallUnit", &Settings::keyTallUnit)
        .readOnly("keyWaterIntakeLevel", &Settings::keyWaterIntakeLevel)
        .readOnly("keySleepType", &Settings::keySleepType)
        .readOnly("keyName", &Settings::keyName)
        .readOnly("keyDislikedFoods", &Settings::keyDislikedFoods);
}

std::shared_ptr<Settings> Settings::sharedSettings() {
    static auto* shared = new platform::SharedInstance<Settings>;  // lives as long as the process
    // Hands init to get() to build the instance, so the first call is the one that reads the file.
    return shared->get(init);
}

void Settings::save() const {
    std::optional<std::filesystem::path> path = settingsFilePath();
    if (!path) return;
    std::shared_ptr<platform::FileManager> files = platform::FileManager::defaultManager();
    // Without a file in the container, the bundled default is copied there first, so the written
    // dictionary starts from the default's keys. A failed copy is printed and nothing is saved.
    if (!files->fileExistsAtPath(*path)) {
        std::optional<std::filesystem::path> source = defaultSettingsPath();
        if (!source) return;
        platform::Error error;
        if (!files->copyItemAtPath(*source, *path, &error)) {
            std::cout << "Error: " << error.description() << std::endl;
            return;
        }
    }
    // The file is read back and only the known keys are replaced, so any other key in it survives
    // the save. A file that is not a dictionary stops the save.
    std::optional<Value> file = platform::PropertyList::readFile(*path);
    if (!file || !file->isDictionary()) return;
    Dictionary values = std::move(*file->dictionary());

    values[keyWeightUnit()] = integerValue(weightUnit_);
    values[keyEnergyUnit()] = integerValue(energyUnit_);
    values[keyAge()] = integerValue(age_);
    // Reals are stored as doubles directly; integers and enumerations go through integerValue.
    values[keyWeight()] = weight_;
    values[keyWeightGoalKg()] = weightGoalKg_;
    values[keyGender()] = integerValue(gender_);
    values[keyActivity()] = integerValue(activityLevel_);
    values[keyWeightGoal()] = integerValue(weightGoal_);
    values[keyBodyFatPercentage()] = bodyFatPercentage_;
    values[keyGoalCalories()] = goalCalories_;
    values[keyGoalFat()] = goalFat_;
    values[keyGoalProtein()] = goalProtein_;
    values[keyGoalCarbs()] = goalCarbs_;
    values[keyGoalWater()] = goalWater_;
    values[keyWaterUnit()] = integerValue(waterUnit_);
    values[keyTall()] = integerValue(tall_);
    values[keyTallUnit()] = integerValue(tallUnit_);
    values[keyWaterIntakeLevel()] = integerValue(waterIntakeLevel_);
    values[keySleepType()] = integerValue(sleepType_);
    values[keyName()] = name_;
    std::vector<Number> raw = dislikedFoodTypesObjCRaw();
    // An array of raw integer numbers, in the order the list holds them.
    values[keyDislikedFoods()] = platform::Array(raw.begin(), raw.end());
    // An absent date removes the key, so an older date left in the file does not survive.
    if (weightInDate_) {
        values[keyWeightInDate()] = *weightInDate_;
    } else {
        values.erase(keyWeightInDate());
    }
    // Unreported on purpose: the host app owns the file and writes it again.
    platform::PropertyList::writeFile(*path, Value(std::move(values)));
}

// Puts profile and goal fields back to their starting values in memory only; save() has to follow
// for the file to change. The water goal returns to 2000 rather than 0. The energy, weight, water
// and height units are kept.
void Settings::resetSettings() {
    age_ = 0;
    weight_ = 0;
    weightGoalKg_ = 0;
    bodyFatPercentage_ = 0;
    gender_ = Gender::notSet;
    activityLevel_ = ActivityLevel::notSet;
    weightGoal_ = WeightGoal::notSet;
    goalCalories_ = 0;
    goalFat_ = 0;
    goalProtein_ = 0;
    goalCarbs_ = 0;
    goalWater_ = 2000;
    weightInDate_.reset();
    tall_ = 0;
    waterIntakeLevel_ = WaterIntakeLevel::normal;
    sleepType_ = SleepType::normal;
    name_.clear();
    // Holds one none entry, not an empty list.
    dislikedFoodTypes_ = {DislikedFoodType::none};
}

// One number per entry, duplicates included, in the order held.
std::vector<Number> Settings::dislikedFoodTypesObjCRaw() const {
    std::vector<Number> raw;
    raw.reserve(dislikedFoodTypes_.size());
    for (DislikedFoodType type : dislikedFoodTypes_) raw.emplace_back(static_cast<long long>(rawValue(type)));
    return raw;
}

// Values outside none…egg are skipped, negative ones included, while order and duplicates are
// kept. The old list is replaced whole, even when nothing survives.
void Settings::setDislikedFoodTypesObjCRaw(const std::vector<Number>& raw) {
    std::vector<DislikedFoodType> types;
    for (const Number& number : raw) {
        if (auto type = dislikedFoodTypeFromRawValue(number.integerValue())) types.push_back(*type);
    }
    dislikedFoodTypes_ = std::move(types);
}

// Worked out on each call from the bundle's "AppGroupIdentifier" entry and that group's container.
// It gives none when the entry is missing or not text, or when the group has no container.
std::optional<std::filesystem::path> Settings::settingsFilePath() {
    std::shared_ptr<platform::Bundle> bundle = platform::Bundle::mainBundle();
    if (!bundle) return std::nullopt;
    std::optional<Value> identifier = bundle->objectForInfoDictionaryKey("AppGroupIdentifier");
    if (!identifier || !identifier->string()) return std::nullopt;
    std::optional<platform::Url> container =
        platform::FileManager::defaultManager()->containerURLForSecurityApplicationGroupIdentifier(*identifier->string());
    if (!container) return std::nullopt;
    return container->appendingPathComponent(kSettingsFileName).path();
}

// The bundled default, which save() uses only as a template when the container has no file yet.
std::optional<std::filesystem::path> Settings::defaultSettingsPath() {
    std::shared_ptr<platform::Bundle> bundle = platform::Bundle::mainBundle();
    if (!bundle) return std::nullopt;
    std::optional<std::string> path = bundle->pathForResource("Settings", "plist");
    if (!path) return std::nullopt;
    return std::filesystem::path(*path);
}

}  // namespace vimo

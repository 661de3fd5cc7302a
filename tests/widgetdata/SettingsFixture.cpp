/*
 * Shared helpers for the settings tests. PrintTo shows property-list values as one-line XML in
 * failure messages. expectFields compares every accessor of a Settings object against a
 * SettingsFields record, casting enumerations to int64_t so that values outside the declared cases
 * still compare. EmptySettingsNotifications counts the empty-settings notification only while it
 * exists, so it must be created before the code that may post it. The SettingsFileTest methods
 * write the app-group settings file and read it back.
 */
#include "tests/widgetdata/SettingsFixture.h"

#include "platform/foundation/PropertyList.h"

namespace platform {

// Serializes the value and prints only the text between the opening and closing plist tags. A null
// value, or one that fails to serialize, prints a placeholder instead.
void PrintTo(const Value& value, std::ostream* out) {
    // A null value is never serialized; it takes the same placeholder path as a failed
    // serialization.
    std::optional<Data> xml = value.isNull() ? std::nullopt : PropertyList::serialize(value);
    if (!xml) {
        *out << "(no property-list value)";
        return;
    }
    std::string text(xml->begin(), xml->end());
    // Only the value itself, without the XML header and the plist element.
    const std::string open = "<plist version=\"1.0\">";
    // find takes the first opening tag and rfind the last closing tag, so the kept span runs from
    // the first to the last.
    auto begin = text.find(open);
    auto end = text.rfind("</plist>");
    // If either tag is absent, the whole serialized text is printed.
    if (begin != std::string::npos && end != std::string::npos) {
        // For example, with the opening tag at 40 (21 characters long) and the closing tag at 100,
        // substr(61, 39) keeps characters 61 through 99.
        text = text.substr(begin + open.size(), end - begin - open.size());
    }
    // This also strips tabs and newlines inside string values, so the printed text can differ from
    // the stored text.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\t'; });
    *out << text;
}

}  // namespace platform

namespace vimo::test {

void expectFields(const Settings& settings, const SettingsFields& expected) {
    // Each enumeration is compared through its integer, matching the int64_t fields of
    // SettingsFields.
    EXPECT_EQ(static_cast<int64_t>(settings.energyUnit()), expected.energyUnit);
    EXPECT_EQ(static_cast<int64_t>(settings.weightUnit()), expected.weightUnit);
    EXPECT_EQ(settings.age(), expected.age);
    EXPECT_EQ(settings.weight(), expected.weight);
    EXPECT_EQ(settings.weightGoalKg(), expected.weightGoalKg);
    EXPECT_EQ(settings.bodyFatPercentage(), expected.bodyFatPercentage);
    EXPECT_EQ(static_cast<int64_t>(settings.gender()), expected.gender);
    EXPECT_EQ(static_cast<int64_t>(settings.activityLevel()), expected.activityLevel);
    EXPECT_EQ(static_cast<int64_t>(settings.weightGoal()), expected.weightGoal);
    EXPECT_EQ(settings.goalCalories(), expected.goalCalories);
    EXPECT_EQ(settings.goalFat(), expected.goalFat);
    EXPECT_EQ(settings.goalProtein(), expected.goalProtein);
    EXPECT_EQ(settings.goalCarbs(), expected.goalCarbs);
    EXPECT_EQ(settings.goalWater(), expected.goalWater);
    // The date is compared as seconds since the reference date and stays empty when the setting
    // has none, so an unset date and a date of zero differ.
    std::optional<double> weightInDate;
    if (settings.weightInDate()) weightInDate = settings.weightInDate()->timeIntervalSinceReferenceDate();
    EXPECT_EQ(weightInDate, expected.weightInDate);
    EXPECT_EQ(static_cast<int64_t>(settings.waterUnit()), expected.waterUnit);
    EXPECT_EQ(settings.tall(), expected.tall);
    EXPECT_EQ(static_cast<int64_t>(settings.tallUnit()), expected.tallUnit);
    EXPECT_EQ(static_cast<int64_t>(settings.waterIntakeLevel()), expected.waterIntakeLevel);
    EXPECT_EQ(static_cast<int64_t>(settings.sleepType()), expected.sleepType);
    EXPECT_EQ(settings.name(), expected.name);
    std::vector<int64_t> dislikedFoods;
    // Raw values keep the accessor's order, so both order and duplicates count in the comparison.
    for (DislikedFoodType type : settings.dislikedFoodTypes()) dislikedFoods.push_back(rawValue(type));
    EXPECT_EQ(dislikedFoods, expected.dislikedFoods);
}

// The observer writes into this object's counters through the captured pointer. That is why it is
// removed in the destructor, before the members go away.
EmptySettingsNotifications::EmptySettingsNotifications() {
    token_ = platform::NotificationCenter::defaultCenter()->addObserver(
        Settings::kEmptySettingsInitializedNotification, [this](const platform::Notification& notification) {
            ++count_;
            // Records whether any post carried a sender object.
            if (notification.object) anyWithObject_ = true;
        });
}

// Unregistering here ties the count to this object's scope, so each loop iteration that makes a
// fresh instance starts from zero.
EmptySettingsNotifications::~EmptySettingsNotifications() {
    platform::NotificationCenter::defaultCenter()->removeObserver(token_);
}

void SettingsFileTest::writeSettings(const platform::Dictionary& values) const {
    // ASSERT_TRUE in a void helper returns only from this helper, so a failed write does not by
    // itself stop the calling test.
    ASSERT_TRUE(platform::PropertyList::writeFile(settingsFile(), platform::Value(values)));
}

platform::Dictionary SettingsFileTest::readSettings() const {
    std::optional<platform::Value> file = platform::PropertyList::readFile(settingsFile());
    // A missing or unparsable file, or one whose root is not a dictionary, records a non-fatal
    // failure and yields an empty dictionary, so the comparisons that follow fail rather than
    // crash.
    if (!file || !file->dictionary()) {
        ADD_FAILURE() << "no settings dictionary at " << settingsFile();
        return {};
    }
    return *file->dictionary();
}

}  // namespace vimo::test

#include "tests/widgets/WidgetTextsFixture.h"

#include "store/SharedPreference.h"

#include "tests/support/LocalTime.h"

#include "platform/foundation/UserDefaults.h"

#include <memory>

namespace vimo::test {

WidgetTextsTest::WidgetTextsTest(const std::vector<std::filesystem::path>& resources)
    : clock_(localDate("2026-03-05 10:00")), bundle_({}, resources) {
    useLanguage("en");
}

void WidgetTextsTest::useLanguage(const std::string& code) {
    groups_.writeUserDefaults({{"user_language_code", code}});
    // A fresh reader: "en" and "de" make files of one size, which a cached
    // reader could take for unchanged within the timestamp granularity.
    SharedPreference::shared()->setSharedDefaults(std::make_shared<platform::UserDefaults>(groups_.userDefaultsFile()));
}

FourCirclesWidgetData waterRecord(WaterUnit unit, std::optional<WaterData> water) {
    FourCirclesWidgetData data;
    data.settings.waterUnit = unit;
    data.waterData = water;
    return data;
}

}  // namespace vimo::test

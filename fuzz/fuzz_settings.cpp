// "Settings.plist" is the host app's file in the shared container; every typed
// read takes whatever a key holds. What was read saves and reads back the same.
#include "FuzzSupport.h"

#include "platform/foundation/Bundle.h"
#include "widgetdata/EnergyUnitShortName.h"
#include "widgetdata/Settings.h"

#include <cmath>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using vimo::Settings;

// Each input is written to this file before Settings::init reads it. The path is set once in
// LLVMFuzzerInitialize.
fs::path gFile;

// Equal, or both not a number.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool sameSettings(const Settings& a, const Settings& b) {
    // Reads that are compared with plain == are gathered into one tuple, so a single comparison
    // covers all of them.
    auto integers = [](const Settings& s) {
        return std::tuple(s.energyUnit(), s.weightUnit(), s.age(), s.gender(), s.activityLevel(), s.weightGoal(),
                          s.waterUnit(), s.tall(), s.tallUnit(), s.waterIntakeLevel(), s.sleepType(), s.name(),
                          s.dislikedFoodTypes(), s.weightInDate());
    };
    // Reals go through same, so a NaN read from the input still matches the NaN that is saved.
    return integers(a) == integers(b) && same(a.weight(), b.weight()) && same(a.weightGoalKg(), b.weightGoalKg()) &&
           same(a.bodyFatPercentage(), b.bodyFatPercentage()) && same(a.goalCalories(), b.goalCalories()) &&
           same(a.goalFat(), b.goalFat()) && same(a.goalProtein(), b.goalProtein()) &&
           same(a.goalCarbs(), b.goalCarbs()) && same(a.goalWater(), b.goalWater());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vimo::fuzz::silenceSystemLog();
    const fs::path folder = vimo::fuzz::scratchFolder("fuzz_settings");
    vimo::fuzz::assembleBundle(folder / "Pellora.appex", {"shared", "pellora"});
    platform::Bundle::setMainBundlePathForTesting(folder / "Pellora.appex");
    setenv("APP_GROUP_CONTAINERS", (folder / "containers").c_str(), 1);
    gFile = folder / "containers/group.com.vimo.widgets/Settings.plist";
    // The group folder is made once here, because each input's writeFile needs it to exist.
    vimo::fuzz::makeFolders(gFile.parent_path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vimo::fuzz::writeFile(gFile, vimo::fuzz::text(data, size));
    // Reads the input as settings. save then writes them, and the second init must read the same
    // values, NaN aside.
    auto settings = Settings::init();
    // Whatever energy unit the input held goes through shortName.
    vimo::shortName(settings->energyUnit());
    settings->save();
    auto again = Settings::init();
    if (!sameSettings(*settings, *again)) vimo::fuzz::fail("settings change when saved and read again");
    return 0;
}

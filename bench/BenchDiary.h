#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vimo::bench {

// The shape of a generated diary. The ten-year diary and the one-month diary
// share the favourite foods and recipes; only the history differs.
struct DiaryShape {
    std::string name;        // the folder's name, "ten-years", "one-month-no-fast", …
    int days = 4000;         // diary days up to and including today
    int mealsPerDay = 25;    // two of them eaten from a recipe
    int fasts = 5000;        // spread evenly over the days
    int favoriteFoods = 500;
    int recipes = 1000;      // three ingredients each, every other one a favourite
    int recipeMealsPerDay = 2;
    bool runningFast = true; // the newest fast is under way; otherwise it ended the evening before today
};

// The diaries of the request benchmark: ten years and one month of history,
// each with and without a running fast, and each with few favourites and a
// few recipes eaten many times over.
std::vector<DiaryShape> benchDiaries();

// The clock and zone that the diaries are dated from and the requests asked at.
constexpr const char* kBenchClock = "2026-03-05T09:30:00Z";
constexpr const char* kBenchTimeZone = "Europe/Berlin";

// Writes each diary of benchDiaries() into folder/NAME/ unless it is there
// already, written by this generator from the bundle's data model (or every
// one, with `regenerate`). Sets this process's clock and zone to the above.
// Says on standard error which diary it writes. Throws std::runtime_error.
void ensureBenchDiaries(const std::filesystem::path& folder, const std::filesystem::path& bundle, bool regenerate);

// Writes an app-group container under `root` (the APP_GROUP_CONTAINERS
// folder) for the group of the bundle's Info.plist: the diary through the
// object store's own inserts and saves, and the sample container's settings
// and user defaults. Dates count back from the platform clock (PLATFORM_CLOCK)
// in the device's time zone (TZ). A store left by an earlier run is replaced.
// Throws std::runtime_error with the reason.
void writeBenchDiary(const DiaryShape& shape, const std::filesystem::path& bundle, const std::filesystem::path& root);

}  // namespace vimo::bench

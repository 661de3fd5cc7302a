#pragma once

#include <filesystem>
#include <string>

namespace vimo::sample {

// Writes a realistic app-group container under `root` for the group named in
// the bundle's Info.plist: the diary of today and the three days before (only
// the meals the clock has passed, with their totals), favourite foods and
// recipes (each saved recipe and its copies added to days), a fast under way
// for 14 hours, "Settings.plist" with goals and units and the group's user
// defaults. Dates are taken from the platform clock in the device's time
// zone. A store left by an earlier run is replaced. Throws
// std::runtime_error with the reason. Returns the container's folder.
std::filesystem::path writeSampleContainer(const std::filesystem::path& bundle, const std::filesystem::path& root);

// Only the sample's "Settings.plist" and the group's user defaults, for a
// container whose store someone else writes. Returns the container's folder.
std::filesystem::path writeSamplePreferences(const std::filesystem::path& bundle, const std::filesystem::path& root);

}  // namespace vimo::sample

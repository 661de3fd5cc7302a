#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

namespace vimo::sample {

// Writes a realistic app-group container under `root` for the group named in
// the bundle's Info.plist: the diary of today and the three days before (only
// the meals the clock has passed, with their totals), favourite foods and
// recipes (each saved recipe and its copies added to days), a fast under way
// for 14 hours, "Settings.plist" with goals and units and the group's user
// defaults. Dates are taken from the platform clock in the device's time
// zone. The container is written beside the old one and swapped in whole
// (see ContainerPlacement); the old one is replaced only when this function
// wrote it, it is an empty folder or its stores hold no object and it has no
// settings (a line on `notes` says so), unless `replaceAny`, and it stays as
// it was on any failure. Throws std::runtime_error with the reason. Returns
// the container's name.
std::filesystem::path writeSampleContainer(const std::filesystem::path& bundle, const std::filesystem::path& root,
                                           bool replaceAny = false, std::ostream* notes = nullptr);

// Only the sample's "Settings.plist" and the group's user defaults, for a
// container whose store someone else writes. Returns the container's folder.
std::filesystem::path writeSamplePreferences(const std::filesystem::path& bundle, const std::filesystem::path& root);

}  // namespace vimo::sample

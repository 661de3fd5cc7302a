#pragma once

#include <filesystem>

namespace platform::view {

// Makes a bundle's own fontconfig configuration, "fonts.conf" at its root
// (written by the build: the font map's fonts and their cache), the one the
// process sets texts with, so that fontconfig never reads the system's
// configuration or scans its fonts. The first bundle that has one wins; call
// it before pango first looks for a font. A bundle without one, or whose
// configuration finds no font, leaves the system's in use.
void useBundleFontConfiguration(const std::filesystem::path& bundlePath);

}  // namespace platform::view

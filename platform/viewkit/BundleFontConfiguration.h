#pragma once

#include <filesystem>

typedef struct _FcConfig FcConfig;

namespace platform::view {

// Makes a bundle's own fontconfig configuration, "fonts.conf" at its root
// (written by the build: the font map's fonts and their cache), the one the
// process sets texts with, so that fontconfig never reads the system's
// configuration or scans its fonts. The first bundle that has one wins; call
// it before pango first looks for a font. A bundle without one, or whose
// configuration finds no font, leaves the system's in use.
void useBundleFontConfiguration(const std::filesystem::path& bundlePath);

// The configuration of the fontconfig file `file` with its fonts loaded, and
// with the rules the system's configuration brings and a file of ours leaves
// out (fonts that ship fixed sizes only, such as the colour emoji font, are
// scaled to the size a text asks for). None when the file cannot be read or
// names no font; the caller releases it with FcConfigDestroy.
FcConfig* loadFontConfiguration(const std::filesystem::path& file);

}  // namespace platform::view

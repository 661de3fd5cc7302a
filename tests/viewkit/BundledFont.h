#pragma once

namespace vimo::test {

// Points the calling thread's text drawing and measuring at the fonts the
// drawing tests bring along (in tests/resources/viewkit: DejaVuSans-Latin.ttf,
// family "DejaVu Sans", and NotoColorEmoji-Food.ttf, a few food emoji of
// "Noto Color Emoji"), through a font configuration made as a bundle's is,
// without the machine's fonts or its fontconfig rules, so that reference
// images do not depend on what else is installed.
void useBundledFont();
// Back to the machine's fonts, for the cases that follow in the same process.
void useSystemFonts();

}  // namespace vimo::test

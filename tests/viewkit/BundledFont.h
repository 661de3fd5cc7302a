#pragma once

namespace vimo::test {

// Points the calling thread's text drawing at the one font the drawing tests
// bring along (tests/resources/viewkit/DejaVuSans-Latin.ttf, family "DejaVu
// Sans"), without the machine's fonts or its fontconfig rules, so that
// reference images do not depend on what else is installed.
void useBundledFont();
// Back to the machine's fonts, for the cases that follow in the same process.
void useSystemFonts();

}  // namespace vimo::test

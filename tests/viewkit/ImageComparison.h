#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vimo::test {

// Compares a PNG with the reference image of the same name in
// tests/resources/viewkit. Pixels match when no channel differs by more than
// `tolerance` (of 255). On a mismatch the actual image and a diff (differing
// pixels red over a faded reference) are written to render-output/ in the
// working folder, which under ctest is the tests' build folder.
//
// With VIMO_UPDATE_REFERENCES set the actual image replaces the reference.
::testing::AssertionResult matchesReference(const std::filesystem::path& actual, const std::string& referenceName,
                                            int tolerance = 24);

}  // namespace vimo::test

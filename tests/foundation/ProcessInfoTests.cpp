/*
 * Tests how ProcessInfo settles the operating system version. It reads PLATFORM_OS_VERSION once
 * and caches it. It falls back to 17.0.0 when the variable is unset, empty or malformed, and logs
 * a line only for malformed text. Each test sets the variable through ScopedEnvironment first,
 * then clears the cache with setOperatingSystemVersionForTesting(std::nullopt) so the next query
 * reads the variable again. ScopedOSVersion pins a version for its scope.
 */
#include "tests/support/ScopedEnvironment.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/SystemLog.h"

#include <gtest/gtest.h>

namespace {

using platform::OperatingSystemVersion;
using platform::ProcessInfo;
using vimo::test::ScopedEnvironment;

// Accepted texts have one to three dot-separated decimal parts, with missing parts taken as 0
// ("16.4" is 16.4.0). A trailing dot, a fourth part, a sign, a trailing space or a part too large
// to hold all give the default.
TEST(ProcessInfo, VersionComesFromTheEnvironmentWithTheDefaultForBadText) {
    struct Case {
        std::optional<std::string> environment;
        OperatingSystemVersion expected;
        bool atLeast17;
        bool logged;
    } cases[] = {
        {std::nullopt, {17, 0, 0}, true, false},
        {"", {17, 0, 0}, true, false},
        {"16.4", {16, 4, 0}, false, false},
        {"16.9.9", {16, 9, 9}, false, false},
        {"17", {17, 0, 0}, true, false},
        {"17.0.1", {17, 0, 1}, true, false},
        {"18.2", {18, 2, 0}, true, false},
        {"14", {14, 0, 0}, false, false},
        {"seventeen", {17, 0, 0}, true, true},
        {"16.", {17, 0, 0}, true, true},
        {"16.4.1.2", {17, 0, 0}, true, true},
        {"-16", {17, 0, 0}, true, true},
        {"16 ", {17, 0, 0}, true, true},
        {"99999999999999999999", {17, 0, 0}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment.value_or("(unset)"));
        ScopedEnvironment environment("PLATFORM_OS_VERSION", c.environment);
        ProcessInfo::setOperatingSystemVersionForTesting(std::nullopt);
        // The capture starts before the first query so the one warning for bad text lands in it.
        platform::ScopedLogCapture log;
        EXPECT_EQ(ProcessInfo::operatingSystemVersion(), c.expected);
        EXPECT_EQ(platform::isOSVersionAtLeast(17, 0), c.atLeast17);
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u);
    }
}

// After the first read the version is cached, so changing the variable alone leaves 16.0 in force
// until the cache is cleared again.
TEST(ProcessInfo, EnvironmentIsReadOnceUntilReset) {
    ScopedEnvironment environment("PLATFORM_OS_VERSION", "16.0");
    ProcessInfo::setOperatingSystemVersionForTesting(std::nullopt);
    EXPECT_FALSE(platform::isOSVersionAtLeast(17));
    ScopedEnvironment later("PLATFORM_OS_VERSION", "17.0");
    EXPECT_FALSE(platform::isOSVersionAtLeast(17));
    ProcessInfo::setOperatingSystemVersionForTesting(std::nullopt);
    EXPECT_TRUE(platform::isOSVersionAtLeast(17));
}

// Versions compare major first, then minor, then patch, so 17.0.0 is at least 16.99.0 but not at
// least 17.0.1.
TEST(ProcessInfo, ComparisonGoesByMajorThenMinorThenPatch) {
    struct Case {
        OperatingSystemVersion device;
        OperatingSystemVersion asked;
        bool atLeast;
    } cases[] = {
        {{17, 0, 0}, {17, 0, 0}, true},  {{16, 9, 9}, {17, 0, 0}, false}, {{17, 0, 0}, {17, 0, 1}, false},
        {{17, 1, 0}, {17, 0, 5}, true},  {{18, 0, 0}, {17, 4, 0}, true},  {{17, 0, 0}, {16, 99, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device.description() + " vs " + c.asked.description());
        platform::ScopedOSVersion version(c.device);
        EXPECT_EQ(ProcessInfo::isOperatingSystemAtLeastVersion(c.asked), c.atLeast);
    }
}

TEST(ProcessInfo, ScopedVersionRestoresTheEarlierSetting) {
    ScopedEnvironment environment("PLATFORM_OS_VERSION", "15.2");
    ProcessInfo::setOperatingSystemVersionForTesting(std::nullopt);
    {
        platform::ScopedOSVersion outer({16, 0, 0});
        {
            platform::ScopedOSVersion inner({18, 0, 0});
            EXPECT_EQ(ProcessInfo::operatingSystemVersion().majorVersion, 18);
        }
        EXPECT_EQ(ProcessInfo::operatingSystemVersion().majorVersion, 16);
    }
    // Once both scopes end, the version read from the environment is back, with "15.2" completed
    // to 15.2.0.
    EXPECT_EQ(ProcessInfo::operatingSystemVersion(), (OperatingSystemVersion{15, 2, 0}));
}

}  // namespace

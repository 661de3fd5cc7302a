/*
 * Keeps the process's simulated operating system version behind one mutex. The first query reads
 * PLATFORM_OS_VERSION, falling back to 17.0.0, and caches the answer until a test replaces it or a
 * process reset clears it. Tests set the version directly or through ScopedOSVersion, which
 * returns either to the earlier test version or to a fresh environment read.
 */
#include "ProcessInfo.h"

#include "ProcessState.h"
#include "SystemLog.h"

#include <charconv>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

std::mutex gMutex;
// Unset until first use, then the environment's answer or a test's.
std::optional<OperatingSystemVersion> gVersion;
// Whether gVersion came from a test, so that ScopedOSVersion can restore it.
bool gSetByTest = false;
// A process reset drops any test version, so the next case reads the environment again.
const bool gRegistered = ProcessState::onReset([] { ProcessInfo::setOperatingSystemVersionForTesting(std::nullopt); });

OperatingSystemVersion versionFromEnvironment() {
    const char* text = std::getenv("PLATFORM_OS_VERSION");
    if (!text || !*text) return ProcessInfo::kDefaultVersion;
    if (auto version = OperatingSystemVersion::parse(text)) return *version;
    SystemLog::write(std::string("PLATFORM_OS_VERSION \"") + text + "\" is not a version such as 17.0; using " +
                     ProcessInfo::kDefaultVersion.description());
    return ProcessInfo::kDefaultVersion;
}

// The caller holds gMutex. The environment is read only while nothing is cached, so later changes
// to the variable go unseen until a reset.
OperatingSystemVersion currentLocked() {
    if (!gVersion) gVersion = versionFromEnvironment();
    return *gVersion;
}

}  // namespace

std::string OperatingSystemVersion::description() const {
    return std::to_string(majorVersion) + "." + std::to_string(minorVersion) + "." + std::to_string(patchVersion);
}

std::optional<OperatingSystemVersion> OperatingSystemVersion::parse(std::string_view text) {
    int64_t parts[3] = {0, 0, 0};
    size_t count = 0;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (true) {
        // Each part must start with a digit, so "-1", "" and "17." fail, and a fourth part fails
        // at count == 3. Missing parts stay 0, so "17" reads as 17.0.0.
        if (count == 3 || p == end || *p < '0' || *p > '9') return std::nullopt;
        auto [next, error] = std::from_chars(p, end, parts[count]);
        // A part too large for int64_t fails here.
        if (error != std::errc()) return std::nullopt;
        ++count;
        p = next;
        if (p == end) break;
        if (*p != '.') return std::nullopt;
        ++p;
    }
    return OperatingSystemVersion{parts[0], parts[1], parts[2]};
}

OperatingSystemVersion ProcessInfo::operatingSystemVersion() {
    std::lock_guard lock(gMutex);
    return currentLocked();
}

bool ProcessInfo::isOperatingSystemAtLeastVersion(OperatingSystemVersion version) {
    return operatingSystemVersion() >= version;
}

void ProcessInfo::setOperatingSystemVersionForTesting(std::optional<OperatingSystemVersion> version) {
    std::lock_guard lock(gMutex);
    gVersion = version;
    gSetByTest = version.has_value();
}

bool isOSVersionAtLeast(int64_t majorVersion, int64_t minorVersion) {
    // The patch is 0, so (17, 0) holds for 17.0.0 and every later version under the member-wise
    // comparison.
    return ProcessInfo::isOperatingSystemAtLeastVersion({majorVersion, minorVersion, 0});
}

ScopedOSVersion::ScopedOSVersion(OperatingSystemVersion version) {
    {
        std::lock_guard lock(gMutex);
        // A version taken from the environment is not saved: saved_ stays none, and the destructor
        // sends the next query back to the environment.
        if (gSetByTest) saved_ = gVersion;
    }
    ProcessInfo::setOperatingSystemVersionForTesting(version);
}

ScopedOSVersion::~ScopedOSVersion() { ProcessInfo::setOperatingSystemVersionForTesting(saved_); }

}  // namespace platform

#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A system version such as 17.0.1.
struct OperatingSystemVersion {
    int64_t majorVersion = 0;
    int64_t minorVersion = 0;
    int64_t patchVersion = 0;

    friend constexpr auto operator<=>(const OperatingSystemVersion&, const OperatingSystemVersion&) = default;

    // "17.0.1"
    std::string description() const;
    // Reads "17", "17.0" or "16.4.1"; none for anything else ("17.x", "-1", "").
    static std::optional<OperatingSystemVersion> parse(std::string_view text);
};

// The simulated device's operating system. Widgets draw differently from
// 17.0 on, so the version is a device setting like the clock: the
// PLATFORM_OS_VERSION environment variable, else 17.0, unless a test sets it.
class ProcessInfo {
public:
    static constexpr OperatingSystemVersion kDefaultVersion{17, 0, 0};

    // Read once from the environment; a value that does not parse is logged
    // and the default is used.
    static OperatingSystemVersion operatingSystemVersion();
    static bool isOperatingSystemAtLeastVersion(OperatingSystemVersion version);

    // Replaces the version until reset; none goes back to the environment,
    // read afresh at the next use.
    static void setOperatingSystemVersionForTesting(std::optional<OperatingSystemVersion> version);
};

// The run-time availability check of the widgets: isOSVersionAtLeast(17, 0).
bool isOSVersionAtLeast(int64_t majorVersion, int64_t minorVersion = 0);

// Sets the version for a scope and restores the previous setting after it.
class ScopedOSVersion {
public:
    explicit ScopedOSVersion(OperatingSystemVersion version);
    ~ScopedOSVersion();
    ScopedOSVersion(const ScopedOSVersion&) = delete;
    ScopedOSVersion& operator=(const ScopedOSVersion&) = delete;

private:
    std::optional<OperatingSystemVersion> saved_;
};

}  // namespace platform

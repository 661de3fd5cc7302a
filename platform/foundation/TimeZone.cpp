/*
 * Wraps ICU zones in a TimeZone value holding a shared zone and an identifier. Under one mutex,
 * current() returns a test override if one is set. Otherwise it takes the zone named by TZ,
 * counting only database zones, or the host zone when TZ is unset, with GMT as the fallback. The
 * result is cached against TZ's value. ScopedTimeZone and setDefaultForTesting set the override,
 * and ScopedTimeZone restores the previous one when it ends.
 */
#include "TimeZone.h"

#include "IcuSupport.h"
#include "SystemLog.h"

#include <unicode/simpletz.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace platform {
namespace {

constexpr int kMaxOffsetSeconds = 18 * 3600;

std::mutex gMutex;
std::optional<TimeZone> gOverride;
// The zone last resolved from TZ, so that the many calendars made per request
// do not each look the zone up again.
std::optional<std::string> gResolvedTZ;
std::optional<TimeZone> gResolvedZone;

// ICU answers an unrecognised identifier with its unknown zone rather than null, so the id has to
// be checked.
bool isUnknown(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    return id == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID);
}

// POSIX lets TZ start with a colon before a zone file name.
std::string_view zoneNameInTZ(std::string_view value) {
    if (!value.empty() && value.front() == ':') value.remove_prefix(1);
    return value;
}

// Only a zone of the database: ICU also takes "GMT-5" as a custom zone five
// hours west, where the C library reads the same TZ as five hours east.
bool isDatabaseZone(std::string_view name) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString canonical;
    UBool isSystemID = false;
    icu::TimeZone::getCanonicalID(detail::fromUtf8(name), canonical, isSystemID, status);
    // isSystemID is false for custom ids such as "GMT-5", so those are refused.
    return U_SUCCESS(status) && isSystemID;
}

std::optional<TimeZone> zoneForTZ(std::string_view name) {
    if (!isDatabaseZone(name)) return std::nullopt;
    return TimeZone::withIdentifier(name);
}

}  // namespace

TimeZone::TimeZone(std::shared_ptr<const icu::TimeZone> zone, std::string identifier)
    : zone_(std::move(zone)), identifier_(std::move(identifier)) {}

std::optional<TimeZone> TimeZone::withIdentifier(std::string_view identifier) {
    // An empty identifier never reaches ICU.
    if (identifier.empty()) return std::nullopt;
    std::shared_ptr<const icu::TimeZone> zone(icu::TimeZone::createTimeZone(detail::fromUtf8(identifier)));
    if (!zone || isUnknown(*zone)) return std::nullopt;
    // The identifier is kept as the caller wrote it.
    return TimeZone(std::move(zone), std::string(identifier));
}

std::optional<TimeZone> TimeZone::forSecondsFromGMT(int seconds) {
    // The name keeps whole minutes only: -19800 gives minutes 330 and "GMT-0530", while 90 seconds
    // is named "GMT+0001" with a 90000 ms offset. 0 gives "GMT".
    if (seconds < -kMaxOffsetSeconds || seconds > kMaxOffsetSeconds) return std::nullopt;
    std::string name = "GMT";
    if (seconds != 0) {
        int minutes = std::abs(seconds) / 60;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%c%02d%02d", seconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
        name += buffer;
    }
    // SimpleTimeZone takes its raw offset in milliseconds.
    auto zone = std::make_shared<icu::SimpleTimeZone>(seconds * 1000, detail::fromUtf8(name));
    return TimeZone(std::move(zone), name);
}

// 0 is within range, so the optional always holds a zone.
TimeZone TimeZone::gmt() { return *forSecondsFromGMT(0); }

TimeZone TimeZone::current() {
    std::lock_guard lock(gMutex);
    if (gOverride) return *gOverride;

    const char* tz = std::getenv("TZ");
    // An unset TZ is kept as nullopt, apart from a TZ set to the empty string, which is the key
    // "".
    std::optional<std::string> key = tz ? std::optional<std::string>(tz) : std::nullopt;
    // The cache answers only while TZ keeps the same value; a changed TZ is resolved again.
    if (gResolvedZone && gResolvedTZ == key) return *gResolvedZone;

    std::optional<TimeZone> zone;
    if (!key) {
        std::shared_ptr<const icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
        if (host && !isUnknown(*host)) {
            icu::UnicodeString id;
            host->getID(id);
            zone = TimeZone(std::move(host), detail::toUtf8(id));
        }
    } else {
        std::string_view name = zoneNameInTZ(*key);
        // An empty name (TZ "" or ":") gets GMT without a log line.
        if (!name.empty()) {
            zone = zoneForTZ(name);
            // The C library reads an unknown TZ as GMT too; say so, since the
            // day boundaries of every widget depend on it.
            if (!zone) SystemLog::write("unknown time zone in TZ: \"" + *key + "\"; using GMT");
        }
    }
    // An empty TZ, an unknown TZ and an undetectable host zone all end as GMT.
    if (!zone) zone = gmt();
    // The GMT fallback is cached too, so the unknown-zone line is logged once per TZ value.
    gResolvedTZ = key;
    gResolvedZone = zone;
    return *zone;
}

std::optional<std::string> TimeZone::environmentSettingProblem() {
    const char* tz = std::getenv("TZ");
    if (!tz) return std::nullopt;
    std::string_view name = zoneNameInTZ(tz);
    // Only a non-empty name that is not a database zone is a problem; an empty one means GMT.
    if (name.empty() || zoneForTZ(name)) return std::nullopt;
    return "TZ \"" + std::string(tz).substr(0, 100) +
           "\" names no zone of the time zone database; TZ takes a zone name such as Europe/Berlin (or "
           ":Europe/Berlin), or is empty for GMT";
}

void TimeZone::setDefaultForTesting(std::optional<TimeZone> zone) {
    std::lock_guard lock(gMutex);
    gOverride = std::move(zone);
}

int TimeZone::secondsFromGMT(Date date) const {
    // With no date value, the raw offset alone is used, without daylight saving.
    auto millis = detail::toUDate(date);
    int32_t raw = zone_->getRawOffset();
    int32_t dst = 0;
    if (millis) {
        UErrorCode status = U_ZERO_ERROR;
        // false tells ICU the time is UTC rather than local wall time.
        zone_->getOffset(*millis, false, raw, dst, status);
        if (U_FAILURE(status)) return zone_->getRawOffset() / 1000;
    }
    return (raw + dst) / 1000;
}

ScopedTimeZone::ScopedTimeZone(TimeZone zone) {
    std::lock_guard lock(gMutex);
    // Each scope saves the override it replaces, so nested scopes restore in reverse order.
    saved_ = gOverride;
    gOverride = std::move(zone);
}

ScopedTimeZone::ScopedTimeZone(std::string_view identifier) {
    auto zone = TimeZone::withIdentifier(identifier);
    // The name is checked before the lock is taken, so an unknown one throws and leaves the
    // override unchanged.
    if (!zone) throw std::invalid_argument("unknown time zone: " + std::string(identifier));
    std::lock_guard lock(gMutex);
    saved_ = gOverride;
    gOverride = std::move(zone);
}

ScopedTimeZone::~ScopedTimeZone() {
    std::lock_guard lock(gMutex);
    gOverride = std::move(saved_);
}

}  // namespace platform

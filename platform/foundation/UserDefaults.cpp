/*
 * Reads and writes settings kept in a binary property-list file that other processes share. Every
 * read and write takes the object's mutex and first calls reloadIfChanged. That call compares the
 * file's stat stamp with the one last loaded and parses the file again only when the stamp
 * differs, checking it at most once per request scope. Writes go through store, which rewrites the
 * whole dictionary and marks the object dirty when that fails; while it is dirty, the in-memory
 * values win over the file.
 */
#include "UserDefaults.h"

#include "FileManager.h"
#include "ProcessState.h"
#include "PropertyList.h"
#include "RequestScope.h"
#include "SystemLog.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>

namespace platform {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view skipSpace(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    return s;
}

// The phone's text-to-number reads: they take the leading number of the text
// and give 0 when there is none.

// YES for "Y", "y", "T", "t" or a digit 1-9 after optional blanks, a sign and zeros.
bool textBoolValue(std::string_view s) {
    s = skipSpace(s);
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
    while (!s.empty() && s.front() == '0') s.remove_prefix(1);
    // After blanks, one sign and leading zeros, only the next character decides: "  -007" and
    // "true" are YES, while "0" and "0.5" are NO.
    return !s.empty() && std::string_view("YyTt123456789").find(s.front()) != std::string_view::npos;
}

// "  -42abc" gives -42; values beyond 64 bits saturate.
int64_t textIntegerValue(std::string_view s) {
    s = skipSpace(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    uint64_t magnitude = 0;
    bool overflow = false;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        // Once magnitude is above (UINT64_MAX - 9) / 10, one more digit would pass both INT64_MAX
        // and 2^63. From then on the flag alone decides saturation, and later digits are skipped.
        if (magnitude > (UINT64_MAX - 9) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    }
    if (negative) {
        // The negative range is one larger: "-9223372036854775808" has magnitude 2^63 and gives
        // INT64_MIN. Computing 0 - magnitude in unsigned arithmetic wraps to the right bit
        // pattern.
        if (overflow || magnitude > uint64_t{1} << 63) return INT64_MIN;
        return static_cast<int64_t>(0 - magnitude);
    }
    if (overflow || magnitude > static_cast<uint64_t>(INT64_MAX)) return INT64_MAX;
    return static_cast<int64_t>(magnitude);
}

// "2.5e3kg" gives 2500; no "inf" or "nan"; beyond the double range: ±HUGE_VAL or 0.
double textDoubleValue(std::string_view s) {
    s = skipSpace(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // from_chars takes no sign, so the sign is handled here. Requiring a digit or '.' first keeps
    // "inf" and "nan", which from_chars would accept, at 0.
    if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.')) return 0;
    double value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // On result_out_of_range, value is left untouched but end still marks the matched text.
    // "1e400" gives HUGE_VAL and "1e-400" gives 0. Without an exponent, "0.000…1" counts as tiny
    // because its integer part is all zeros, while "1000…0" counts as huge.
    if (error == std::errc::result_out_of_range) {
        // Too large or too small: the exponent's sign tells, else whether the integer part is zero.
        std::string_view number(s.data(), static_cast<size_t>(end - s.data()));
        size_t e = number.find_first_of("eE");
        bool tiny = e != std::string_view::npos ? number.substr(e + 1).starts_with('-')
                                                : number.find_first_not_of('0') == number.find('.');
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (error != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

// Keeps one UserDefaults per plist path for the whole process, so all callers of a suite share one
// mutex and one cached dictionary. The first call registers a ProcessState reset hook that empties
// this cache. The container lookup runs before the lock is taken.
std::shared_ptr<UserDefaults> suiteInContainer(const std::string& containerName, const std::string& suiteName) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::shared_ptr<UserDefaults>> suites;
    static const bool registered = ProcessState::onReset([] {
        std::lock_guard lock(mutex);
        suites.clear();
    });
    (void)registered;
    auto container = FileManager::defaultManager()->containerURLForSecurityApplicationGroupIdentifier(containerName);
    if (!container) return nullptr;
    std::filesystem::path file = container->path();
    file /= "Library/Preferences/" + suiteName + ".plist";
    std::lock_guard lock(mutex);
    auto& suite = suites[file];
    if (!suite) suite = std::make_shared<UserDefaults>(file);
    return suite;
}

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard() {
    // The program's short name serves as both the container name and the suite name.
    std::string name = program_invocation_short_name;
    if (auto suite = suiteInContainer(name, name)) return suite;
    // Without a place for containers the values live as long as the process.
    static auto* inMemory = new SharedInstance<UserDefaults>;
    return inMemory->get([] { return std::make_shared<UserDefaults>(std::filesystem::path()); });
}

std::shared_ptr<UserDefaults> UserDefaults::suite(const std::string& name) {
    if (name.empty()) return nullptr;
    return suiteInContainer(name, name);
}

UserDefaults::UserDefaults(std::filesystem::path file) : file_(std::move(file)) {}

UserDefaults::FileStamp UserDefaults::currentStamp() const {
    struct stat info;
    // A missing file and an empty path both give the default stamp, with exists false. A file that
    // disappears therefore differs from the loaded stamp, which clears the values. The inode is
    // compared too, so a file replaced by rename with the same size and time still counts as
    // changed.
    if (file_.empty() || ::stat(file_.c_str(), &info) != 0) return FileStamp{};
    return FileStamp{true, int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec,
                     static_cast<int64_t>(info.st_size), static_cast<uint64_t>(info.st_ino)};
}

void UserDefaults::reloadIfChanged() {
    // Values that could not be written stay until a write succeeds.
    if (dirty_) return;
    // The caller holds mutex_. Within one nonzero request the file is checked at most once; with
    // request 0, every call checks it.
    uint64_t request = RequestScope::current();
    if (loaded_ && request != 0 && request == checkedInRequest_) return;
    checkedInRequest_ = request;
    FileStamp stamp = currentStamp();
    if (loaded_ && *loaded_ == stamp) return;
    loaded_ = stamp;
    // The values are dropped before parsing, so a file that is missing, unreadable or not a
    // dictionary at its root reads as empty.
    values_.clear();
    if (!stamp.exists) return;
    auto root = PropertyList::readFile(file_);
    if (root && root->isDictionary()) values_ = std::move(*root->dictionary());
}

std::optional<Value> UserDefaults::lookUp(const std::string& key) {
    std::lock_guard lock(mutex_);
    reloadIfChanged();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool UserDefaults::writeValues() {
    if (file_.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (!PropertyList::writeFile(file_, Value(values_), PropertyList::Format::Binary)) return false;
    // Recording the stamp of the file just written keeps the next reload from parsing it again.
    // Errors from directory creation are ignored because the write then fails on its own.
    loaded_ = currentStamp();
    return true;
}

void UserDefaults::store(const std::string& key, std::optional<Value> value) {
    std::lock_guard lock(mutex_);
    // Start from the file's latest contents so that keys another process wrote survive.
    reloadIfChanged();
    if (value) {
        values_.insert_or_assign(key, std::move(*value));
    } else if (values_.erase(key) == 0 && !dirty_) {
        return;
    }
    // On failure the new value stays in memory. Being dirty, it is not replaced by the file's
    // older contents on later reads.
    dirty_ = !writeValues();
}

std::optional<Value> UserDefaults::objectForKey(const std::string& key) {
    return lookUp(key);
}

bool UserDefaults::boolForKey(const std::string& key) {
    auto value = lookUp(key);
    if (!value) return false;
    if (auto n = value->number()) return n->boolValue();
    if (auto s = value->string()) return textBoolValue(*s);
    return false;
}

int64_t UserDefaults::integerForKey(const std::string& key) {
    auto value = lookUp(key);
    if (!value) return 0;
    if (auto n = value->number()) return n->integerValue();
    if (auto s = value->string()) return textIntegerValue(*s);
    return 0;
}

float UserDefaults::floatForKey(const std::string& key) {
    auto value = lookUp(key);
    if (!value) return 0;
    if (auto n = value->number()) return n->floatValue();
    if (auto s = value->string()) return static_cast<float>(textDoubleValue(*s));
    return 0;
}

double UserDefaults::doubleForKey(const std::string& key) {
    auto value = lookUp(key);
    if (!value) return 0;
    if (auto n = value->number()) return n->doubleValue();
    if (auto s = value->string()) return textDoubleValue(*s);
    return 0;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) {
    return stringForKey(key, std::numeric_limits<std::size_t>::max());
}

// Reads the stored value under the lock instead of copying it through lookUp, so an oversized text
// is never copied. A number is turned into text first and then measured. Dates, data, arrays and
// dictionaries give none.
std::optional<std::string> UserDefaults::stringForKey(const std::string& key, std::size_t maxBytes) {
    std::lock_guard lock(mutex_);
    reloadIfChanged();
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    std::optional<std::string> text;
    if (auto s = it->second.string()) {
        if (s->size() <= maxBytes) text = *s;
    } else if (auto n = it->second.number()) {
        text = n->stringValue();
        if (text->size() > maxBytes) text.reset();
    }
    return text;
}

std::optional<Array> UserDefaults::arrayForKey(const std::string& key) {
    auto value = lookUp(key);
    if (!value || !value->array()) return std::nullopt;
    return *value->array();
}

std::optional<Dictionary> UserDefaults::dictionaryForKey(const std::string& key) {
    auto value = lookUp(key);
    if (!value || !value->dictionary()) return std::nullopt;
    return *value->dictionary();
}

void UserDefaults::setObject(const Value& value, const std::string& key) {
    if (value.isNull()) {
        store(key, std::nullopt);
        return;
    }
    // serialize serves only as a test that the value can be written as a property list; its output
    // is not used.
    if (!PropertyList::serialize(value)) {
        SystemLog::write("Attempt to set a non-property-list object for key " + key);
        return;
    }
    store(key, value);
}

void UserDefaults::setBool(bool value, const std::string& key) { store(key, Value(value)); }
void UserDefaults::setInteger(int64_t value, const std::string& key) { store(key, Value(Number(static_cast<long long>(value)))); }
void UserDefaults::setFloat(float value, const std::string& key) { store(key, Value(value)); }
void UserDefaults::setDouble(double value, const std::string& key) { store(key, Value(value)); }
void UserDefaults::removeObjectForKey(const std::string& key) { store(key, std::nullopt); }

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    // The retry comes first. The reload that follows does anything only if the retry succeeded,
    // since reloadIfChanged returns early while the object is dirty.
    if (dirty_) dirty_ = !writeValues();
    reloadIfChanged();
    return !dirty_;
}

}  // namespace platform

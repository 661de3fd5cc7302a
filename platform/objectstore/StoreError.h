#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform::store {

// Failure codes of the object store. The numbers follow the phone's
// object-store error codes where one exists, so that logs read alike.
enum class StoreErrorCode : int64_t {
    ValidationMissingMandatoryProperty = 1570,
    ObjectNotFound = 133000,
    MergeConflict = 133020,
    InvalidStoreType = 134000,
    StoreOpenFailed = 134080,
    NoPersistentStores = 134060,
    IncompatibleSchema = 134100,
    SQLite = 134030,
    InvalidModel = 134010,
    UnknownEntity = 134020,
    InvalidArgument = 134090,
    InvalidPredicate = 134091,
    UnknownKey = 134092,
};

// The one error type the object store raises. Operations that the phone
// reports through an error object or an exception throw this instead; the
// caller catches it where its documented answer is "log and default".
class StoreError : public std::runtime_error {
public:
    StoreError(StoreErrorCode code, std::string message, Dictionary userInfo = {});
    StoreError(std::string domain, int64_t code, std::string message, Dictionary userInfo = {});

    const std::string& domain() const { return domain_; }
    int64_t code() const { return code_; }
    bool is(StoreErrorCode code) const { return code_ == static_cast<int64_t>(code) && domain_ == kCocoaDomain; }
    const std::string& message() const { return message_; }
    const Dictionary& userInfo() const { return userInfo_; }

    // Error Domain=NSCocoaErrorDomain Code=133000 "object not found" UserInfo={NSSQLiteErrorDomain=5}
    std::string description() const;

    static constexpr const char* kCocoaDomain = "NSCocoaErrorDomain";
    static constexpr const char* kSQLiteDomain = "NSSQLiteErrorDomain";

private:
    std::string domain_;
    int64_t code_;
    std::string message_;
    Dictionary userInfo_;
};

// {key = value; other = 2;} — the one-line form used in log messages.
std::string describe(const Value& value);
std::string describe(const Dictionary& dictionary);

}  // namespace platform::store

#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Coder;
class Object;

// A class whose objects can be written to an archive and read back with the
// class's own decoding factory (registered in the ClassRegistry).
class SecureCoding {
public:
    virtual ~SecureCoding() = default;
    virtual void encodeWithCoder(Coder& coder) const = 0;
};

// A keyed archive of one object: a JSON object whose "$class" member names the
// object's class, the other members hold its fields; nested objects are
// archives of their own. Decoding is secure: a nested object is only made when
// its class is the expected one (or a subclass) and supports secure coding.
class Coder {
public:
    static constexpr const char* kClassKey = "$class";

    Coder() : archive_(nlohmann::json::object()) {}
    explicit Coder(nlohmann::json archive) : archive_(std::move(archive)) {}

    bool requiresSecureCoding() const { return true; }
    const nlohmann::json& archive() const { return archive_; }
    nlohmann::json& archive() { return archive_; }

    void encodeString(const std::string& key, const std::optional<std::string>& value);
    void encodeInteger(const std::string& key, int64_t value);
    // An object that cannot be archived, or none, is written as null.
    void encodeObject(const std::string& key, const std::shared_ptr<Object>& object);

    bool containsValueForKey(const std::string& key) const;

    // None when the key is missing or null. A value of another type also gives
    // none and marks the archive as failed.
    std::optional<std::string> decodeString(const std::string& key);
    std::optional<int64_t> decodeInteger(const std::string& key);
    // None when missing, null, of a class that is not allowed, or not decodable;
    // a nested object that does not decode does not fail this archive.
    std::shared_ptr<Object> decodeObjectOfClass(const std::string& className, const std::string& key) const;
    template <class T>
    std::shared_ptr<T> decodeObjectOfClass(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(decodeObjectOfClass(T::kClassName, key));
    }

    // True once a member of the wrong type was met while decoding.
    bool failed() const { return failed_; }

    // The archive of one object, or null when it does not adopt SecureCoding.
    static nlohmann::json archiveObject(const Object& object);
    // The object of an archive when its class is allowed; nullptr otherwise.
    static std::shared_ptr<Object> unarchiveObject(const nlohmann::json& archive, const std::string& allowedClassName);

private:
    nlohmann::json archive_;
    bool failed_ = false;
};

}  // namespace platform

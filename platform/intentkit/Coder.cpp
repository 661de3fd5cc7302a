/*
 * Turns objects into JSON keyed archives and back. archiveObject runs the object's own
 * encodeWithCoder on a fresh Coder, then stamps the class name. unarchiveObject checks that name
 * against the registry and the caller's allowed class, then hands a Coder over the archive to the
 * class's decode factory. The typed getters record a type mismatch in failed_, which the factory
 * checks after reading its fields.
 */
#include "Coder.h"

#include "ClassRegistry.h"

namespace platform {

void Coder::encodeString(const std::string& key, const std::optional<std::string>& value) {
    // None is written as an explicit null, which decodeString reads back as none without failing.
    archive_[key] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

void Coder::encodeInteger(const std::string& key, int64_t value) { archive_[key] = value; }

void Coder::encodeObject(const std::string& key, const std::shared_ptr<Object>& object) {
    archive_[key] = object ? archiveObject(*object) : nlohmann::json(nullptr);
}

bool Coder::containsValueForKey(const std::string& key) const {
    // An archive built from arbitrary JSON may not be an object; every key then counts as missing.
    return archive_.is_object() && archive_.contains(key);
}

std::optional<std::string> Coder::decodeString(const std::string& key) {
    if (!containsValueForKey(key)) return std::nullopt;
    const auto& v = archive_.at(key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) {
        failed_ = true;
        return std::nullopt;
    }
    return v.get<std::string>();
}

std::optional<int64_t> Coder::decodeInteger(const std::string& key) {
    if (!containsValueForKey(key)) return std::nullopt;
    const auto& v = archive_.at(key);
    if (v.is_null()) return std::nullopt;
    // An unsigned value that does not fit int64_t fails instead of wrapping: 9223372036854775808
    // is rejected. Floats fall through to the failure below.
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)) {
        failed_ = true;
        return std::nullopt;
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    failed_ = true;
    return std::nullopt;
}

std::shared_ptr<Object> Coder::decodeObjectOfClass(const std::string& className, const std::string& key) const {
    if (!containsValueForKey(key)) return nullptr;
    // This is const and never sets failed_, so a nested object that is refused only yields
    // nullptr.
    return unarchiveObject(archive_.at(key), className);
}

nlohmann::json Coder::archiveObject(const Object& object) {
    const auto* codable = dynamic_cast<const SecureCoding*>(&object);
    if (!codable) return nullptr;
    Coder coder;
    codable->encodeWithCoder(coder);
    // The class name is written after the object's own fields, so it overwrites any field stored
    // under the same key.
    coder.archive_[kClassKey] = object.className();
    return std::move(coder.archive_);
}

std::shared_ptr<Object> Coder::unarchiveObject(const nlohmann::json& archive, const std::string& allowedClassName) {
    if (!archive.is_object()) return nullptr;
    auto name = archive.find(kClassKey);
    if (name == archive.end() || !name->is_string()) return nullptr;
    const auto& className = name->get_ref<const std::string&>();
    // Ancestry is checked before anything is built. With allowed class INObject, an archive naming
    // INIntent is refused, because INIntent's chain is INIntent then Object.
    if (!ClassRegistry::isKindOfClass(className, allowedClassName)) return nullptr;
    auto description = ClassRegistry::find(className);
    if (!description || !description->decode || !description->supportsSecureCoding) return nullptr;
    // The factory gets its own Coder over a copy of this archive, so its failure flag is separate
    // from the caller's.
    Coder coder(archive);
    return description->decode(coder);
}

}  // namespace platform

/*
 * Turns runtime objects into compact JSON archive text and back: Coder does the per-class work,
 * and the reader limits the input's size and nesting before any object is built.
 */
#include "KeyedArchiver.h"

#include "Coder.h"

#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReading.h"

namespace platform {

std::optional<std::string> KeyedArchiver::archivedDataWithRootObject(const std::shared_ptr<Object>& object) {
    if (!object) return std::nullopt;
    auto archive = Coder::archiveObject(*object);
    if (archive.is_null()) return std::nullopt;
    // No indentation and no ASCII escaping; bytes that are not valid UTF-8 are replaced rather
    // than making the dump throw.
    return archive.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::shared_ptr<Object> KeyedUnarchiver::unarchivedObjectOfClass(const std::string& className, const std::string& data) {
    auto archive = readJson(data, {limits::kArchiveJsonBytes, limits::kArchiveJsonDepth});
    if (!archive) return nullptr;
    return Coder::unarchiveObject(*archive, className);
}

}  // namespace platform

/*
 * Keeps the widget host's state as two JSON files in one folder under the containers root: the
 * placed widgets and a record of reload requests. Every read goes through readWholeFile, which
 * tells a missing file from one that cannot be read, and then through a parser that checks each
 * field; a missing file reads as empty. Recording a reload and updateInstalledWidgets lock the
 * folder, read the file, change it and write it whole, so that processes writing at once follow
 * one another.
 */
#include "WidgetHostFileBackend.h"

#include "platform/foundation/FileLock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/InputLimits.h"
#include "platform/foundation/JsonReading.h"
#include "platform/foundation/SystemLog.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <fstream>
#include <limits>
#include <sstream>

namespace platform {
namespace fs = std::filesystem;

namespace {

// Only the file name goes into messages, between curly quotes, not the whole path.
std::string quoted(const fs::path& path) { return "\u201C" + path.filename().string() + "\u201D"; }

Error corruptFile(const fs::path& path, const std::string& why) {
    Error error{WidgetHostFileBackend::kFileReadCorruptFile, WidgetHostFileBackend::kErrorDomain,
                "The file " + quoted(path) + " couldn\u2019t be opened because it isn\u2019t in the correct format (" +
                    why + ")."};
    error.filePath = path.string();
    error.failureReason = "damaged (" + why + ")";
    return error;
}

// missing lets callers answer with an empty list, whereas failed must become an error.
enum class ReadOutcome { read, missing, failed };

ReadOutcome readWholeFile(const fs::path& path, std::string& contents) {
    std::error_code ec;
    // The error_code form never throws; a status that cannot be read fails fs::exists and so
    // counts as missing.
    auto status = fs::status(path, ec);
    if (!fs::exists(status)) return ReadOutcome::missing;
    if (fs::is_directory(status)) return ReadOutcome::failed;
    // No bytes from readFileWithinLimit, whatever the cause, counts as failed.
    auto bytes = readFileWithinLimit(path, limits::kHostStateBytes);
    if (!bytes) return ReadOutcome::failed;
    contents = std::move(*bytes);
    return ReadOutcome::read;
}

// One bad entry rejects the whole file, so callers never get part of a list. Example:
// [{"kind":"a","family":"systemSmall"}, 3] fails with "entry 1 is not an object".
CurrentConfigurationsResult parseInstalled(const fs::path& path, const std::string& text) {
    auto parsed = readJson(text, {limits::kHostStateBytes, limits::kHostStateDepth});
    if (!parsed) return corruptFile(path, "not JSON");
    const nlohmann::json& json = *parsed;
    if (!json.is_array()) return corruptFile(path, "not an array");
    std::vector<WidgetInfo> widgets;
    widgets.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        const auto& entry = json[i];
        const std::string where = "entry " + std::to_string(i);
        if (!entry.is_object()) return corruptFile(path, where + " is not an object");
        auto kind = entry.find("kind");
        auto family = entry.find("family");
        if (kind == entry.end() || !kind->is_string()) return corruptFile(path, where + " has no text \"kind\"");
        if (family == entry.end() || !family->is_string()) return corruptFile(path, where + " has no text \"family\"");
        // Families must be the exact debug names that writeInstalledWidgets stores, so a written
        // file reads back.
        auto parsed = widgetFamilyNamed(family->get<std::string>());
        if (!parsed) return corruptFile(path, where + " has an unknown family");
        widgets.push_back(WidgetInfo{kind->get<std::string>(), *parsed});
    }
    return widgets;
}

// Any flaw in the count makes the whole record unreadable; the date is optional and is skipped
// when it is not text.
std::optional<WidgetHostFileBackend::ReloadRecord> parseReloads(const std::string& text) {
    auto parsed = readJson(text, {limits::kHostStateBytes, limits::kHostStateDepth});
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& json = *parsed;
    auto count = json.find("reloadCount");
    // A negative count, as in {"reloadCount": -1}, is rejected rather than clamped.
    if (count == json.end() || !count->is_number_integer() || count->get<int64_t>() < 0) return std::nullopt;
    WidgetHostFileBackend::ReloadRecord record;
    record.reloadCount = count->get<int64_t>();
    auto date = json.find("lastReloadDate");
    if (date != json.end() && date->is_string()) record.lastReloadDate = Date::fromISO8601(date->get<std::string>());
    return record;
}

// Creates the state folder and locks it, so that the read-modify-writes of
// its files by several processes follow one another.
std::optional<FileLock> lockStateFolder(const fs::path& folder, Error* error) {
    if (!FileManager::defaultManager()->createDirectoryAtPath(folder, true, error)) return std::nullopt;
    return FileLock::acquire(folder, error);
}

}  // namespace

// Without an explicit root, stateFolder asks FileManager for the containers root on every call.
WidgetHostFileBackend::WidgetHostFileBackend(std::optional<fs::path> containersRoot)
    : containersRoot_(std::move(containersRoot)) {}

std::optional<fs::path> WidgetHostFileBackend::stateFolder() const {
    auto root = containersRoot_ ? containersRoot_ : FileManager::containersRoot();
    if (!root) return std::nullopt;
    return *root / kFolderName;
}

CurrentConfigurationsResult WidgetHostFileBackend::currentConfigurations() {
    // Without any containers folder there is no widget host that could have placed a widget.
    auto folder = stateFolder();
    if (!folder) return std::vector<WidgetInfo>{};
    fs::path path = *folder / kInstalledFileName;
    std::string text;
    switch (readWholeFile(path, text)) {
    case ReadOutcome::missing: return std::vector<WidgetInfo>{};
    case ReadOutcome::failed: {
        // A folder, an unreadable file and an oversized file all end here with one code; only the
        // missing case is not an error.
        Error error{Error::kFileReadUnknown, kErrorDomain, "The file " + quoted(path) + " couldn\u2019t be opened."};
        error.filePath = path.string();
        // Integer division, so the limit is shown in whole MiB.
        error.failureReason = "cannot be read (a folder, unreadable, or over " +
                              std::to_string(limits::kHostStateBytes / limits::kMiB) + " MiB)";
        return error;
    }
    case ReadOutcome::read: break;
    }
    return parseInstalled(path, text);
}

WidgetHostFileBackend::ReloadRecord WidgetHostFileBackend::reloadRecord() const {
    auto folder = stateFolder();
    std::string text;
    // Every failure, from no folder to a damaged file, gives a default record and reports nothing.
    if (!folder || readWholeFile(*folder / kReloadsFileName, text) != ReadOutcome::read) return {};
    return parseReloads(text).value_or(ReloadRecord{});
}

// Returns nothing, so every failure below is only written to the system log.
void WidgetHostFileBackend::reloadAllTimelines() {
    auto folder = stateFolder();
    if (!folder) {
        SystemLog::write("WidgetCenter: no app-group containers folder; the reload request is lost");
        return;
    }
    Error error;
    // The lock object lives to the end of the function, across the read, the increment and the
    // write, so that increments from several processes follow one another.
    auto lock = lockStateFolder(*folder, &error);
    if (!lock) {
        SystemLog::write("WidgetCenter: could not record the reload request: " + error.explanation());
        return;
    }
    fs::path path = *folder / kReloadsFileName;
    ReloadRecord record;
    std::string text;
    // A missing or unreadable file starts the count from zero without a log line; only an
    // unparsable one is logged.
    if (readWholeFile(path, text) == ReadOutcome::read) {
        if (auto previous = parseReloads(text)) {
            record = *previous;
        } else {
            SystemLog::write("WidgetCenter: " + path.string() + " is not a reload record; counting from zero");
        }
    }
    // Saturates at the int64 maximum instead of wrapping.
    if (record.reloadCount < std::numeric_limits<int64_t>::max()) ++record.reloadCount;

    nlohmann::ordered_json json;
    json["reloadCount"] = record.reloadCount;
    json["lastReloadDate"] = Date::now().iso8601();
    if (!FileManager::defaultManager()->writeAtomically(path, json.dump() + "\n", &error)) {
        SystemLog::write("WidgetCenter: could not record the reload request: " + error.explanation());
    }
}

// Writes without taking the folder lock; updateInstalledWidgets calls it while it holds that lock.
bool WidgetHostFileBackend::writeInstalledWidgets(const std::vector<WidgetInfo>& widgets, Error* error) const {
    auto folder = stateFolder();
    if (!folder) {
        if (error) *error = Error{Error::kFileWriteUnknown, kErrorDomain, "No app-group containers folder is set."};
        return false;
    }
    auto json = nlohmann::ordered_json::array();
    for (const auto& widget : widgets) {
        json.push_back({{"kind", widget.kind}, {"family", debugDescription(widget.family)}});
    }
    auto files = FileManager::defaultManager();
    // The && stops before writing when the folder cannot be created, and error then holds that
    // failure.
    return files->createDirectoryAtPath(*folder, true, error) &&
           files->writeAtomically(*folder / kInstalledFileName, json.dump(2) + "\n", error);
}

// Read, change and write happen under one lock. A missing file gives change an empty list; a
// damaged file stops here with its error and is left as it is.
bool WidgetHostFileBackend::updateInstalledWidgets(const std::function<void(std::vector<WidgetInfo>&)>& change,
                                                   Error* error) {
    auto folder = stateFolder();
    if (!folder) {
        if (error) *error = Error{Error::kFileWriteUnknown, kErrorDomain, "No app-group containers folder is set."};
        return false;
    }
    auto lock = lockStateFolder(*folder, error);
    if (!lock) return false;
    auto current = currentConfigurations();
    if (auto* failure = std::get_if<Error>(&current)) {
        if (error) *error = *failure;
        return false;
    }
    auto& widgets = std::get<std::vector<WidgetInfo>>(current);
    change(widgets);
    return writeInstalledWidgets(widgets, error);
}

}  // namespace platform

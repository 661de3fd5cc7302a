// A whole widget request over a damaged or hostile container. The sample
// container is written once; for each input a copy of its store gets the
// values the input chooses (any type in any column of the diary, serving
// JSON of any shape, rows removed), its "Settings.plist" and the group's user
// defaults get keys of any type, the store is opened afresh and one widget
// answers. The answer must be one the widget host can read.
#include "FuzzSupport.h"
#include "PelloraFixture.h"

#include "platform/foundation/PropertyList.h"
#include "store/DatastoreUtility.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Dictionary;
using platform::Value;

struct Column {
    std::string file;   // the store file, in Documents
    std::string table;
    std::string name;
};

struct Template {
    fs::path documents;  // the sample store, as written
    std::vector<Column> columns;
    Dictionary settings;
    Dictionary userDefaults;
};

Template gTemplate;
fs::path gDocuments, gSettingsFile, gUserDefaultsFile;

// Every widget in every family and configuration it offers, and a
// configuration that names no option.
const char* const kRequests[] = {
    R"("kind":"FourCirclesWidget","family":"systemSmall")",
    R"("kind":"FourCirclesWidget","family":"systemMedium")",
    R"("kind":"FourCirclesWidget","family":"systemLarge")",
    R"("kind":"OneCircleWidget","family":"systemSmall","configuration":{"type":{"identifier":"calories"}})",
    R"("kind":"OneCircleWidget","family":"systemSmall","configuration":{"type":{"identifier":"carbs"}})",
    R"("kind":"OneCircleWidget","family":"systemSmall","configuration":{"type":{"identifier":"protein"}})",
    R"("kind":"OneCircleWidget","family":"systemSmall","configuration":{"type":{"identifier":"fat"}})",
    R"("kind":"OneCircleWidget","family":"systemSmall","configuration":{"type":{"identifier":"water"}})",
    R"("kind":"OneCircleWidget","family":"systemSmall","configuration":{"type":{"identifier":"fasting"}})",
    R"("kind":"OneCircleWidget","family":"systemSmall","configuration":{"type":{"identifier":"none"}})",
    R"("kind":"WaterWidget","family":"systemSmall")",
    R"("kind":"WaterWidget","family":"systemMedium")",
    R"("kind":"FastingWidget","family":"systemSmall")",
    R"("kind":"FastingWidget","family":"systemMedium")",
    R"("kind":"Food Widget","family":"systemMedium","configuration":{"type":{"identifier":"Recent"}})",
    R"("kind":"Food Widget","family":"systemLarge","configuration":{"type":{"identifier":"Favorites"}})",
    R"("kind":"Food Widget","family":"systemLarge")",
};

// Mostly one entry: a timeline lays out dozens, at the cost of as many runs.
const char* const kMethods[] = {"snapshot", "timeline", "snapshot", "placeholder", "snapshot"};

// Keys the widgets read besides those the sample files hold.
const char* const kMoreUserDefaults[] = {"user_language_code", "kVimoDay", "kVimoEnergyUnits", "kVimoWaterPercent"};

const char* const kServingKeys[] = {"calories", "carbohydrate", "fiber", "sugarAlcohols", "protein", "fat",
                                    "numberOfUnits", "measurementDescription", "servingDescription",
                                    "metricServingAmount", "metricServingUnit", "identifier", "isCustomEntity"};

const double kSpecialReals[] = {std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(),
                                -0.0,
                                9.3e18,
                                -9.3e18};

const char* const kJsonNumbers[] = {"0", "-0", "1e308", "-1e308", "1e999", "4.9e-324", "9223372036854775808",
                                    "-9223372036854775809", "18446744073709551616", "0.1", "-1", "2500"};

double real(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.PickValueInArray(kSpecialReals) : input.ConsumeFloatingPoint<double>();
}

std::string jsonValue(FuzzedDataProvider& input, int depth = 0) {
    switch (input.ConsumeIntegralInRange(0, 6)) {
    case 0: return input.PickValueInArray(kJsonNumbers);
    case 1: return std::to_string(input.ConsumeIntegralInRange(-100, 5000));
    case 2: return "\"" + input.ConsumeRandomLengthString(24) + "\"";
    case 3: return input.ConsumeBool() ? "null" : "true";
    case 4: return depth < 3 ? "[" + jsonValue(input, depth + 1) + "]" : "[]";
    case 5: return depth < 3 ? "{\"calories\":" + jsonValue(input, depth + 1) + "}" : "{}";
    default: return input.ConsumeRandomLengthString(16);  // not JSON
    }
}

// A serving as the host app stores it, with members of any value; now and
// then a list of them.
std::string servingJson(FuzzedDataProvider& input) {
    std::string json = "{";
    for (int n = input.ConsumeIntegralInRange(0, 6); n > 0; --n)
        json += std::string(json.size() > 1 ? "," : "") + "\"" + input.PickValueInArray(kServingKeys) +
                "\":" + jsonValue(input);
    json += "}";
    return input.ConsumeBool() ? json : "[" + json + "," + json + "]";
}

void bindValue(sqlite3_stmt* statement, int index, FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 6)) {
    case 0: sqlite3_bind_null(statement, index); break;
    case 1: sqlite3_bind_int64(statement, index, input.ConsumeIntegral<int64_t>()); break;
    case 2: sqlite3_bind_int64(statement, index, input.ConsumeIntegralInRange<int64_t>(-3, 40)); break;
    case 3: sqlite3_bind_double(statement, index, real(input)); break;
    case 4: {
        std::string json = servingJson(input);
        sqlite3_bind_text(statement, index, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
        break;
    }
    case 5: {
        std::string text = input.ConsumeRandomLengthString(64);
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        std::string bytes = input.ConsumeRandomLengthString(16);
        sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

Database open(const fs::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) vimo::fuzz::fail("a store file cannot be opened");
    return Database(db, &sqlite3_close);
}

// Runs one statement; a refused change (a constraint, a type) just leaves the row.
void run(sqlite3* db, const std::string& sql, FuzzedDataProvider* value, int64_t row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return;
    int index = 1;
    if (value) bindValue(statement, index++, *value);
    sqlite3_bind_int64(statement, index, row);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
}

// The previous input's store closes before its files are replaced: a WAL
// connection that closes later removes "-wal" and "-shm" by name, the new
// copy's among them.
void closeStore() {
    auto utility = vimo::DatastoreUtility::shared();
    utility->setBackgroundReadWriteContext(nullptr);
    utility->setBackgroundReadOnlyContext(nullptr);
    utility->setPersistentContainer(nullptr);
    // The utility starts adding its stores when it is made, on the first
    // input; their threads hold the last references. Every other one is let
    // go here, so once they end nothing may still hold a store file.
    platform::waitForDetachedThreads();
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd", ec)) {
        fs::path target = fs::read_symlink(fd.path(), ec);
        if (!ec && target.native().starts_with(gDocuments.native()))
            vimo::fuzz::fail("a store file is still open when the store is replaced");
    }
}

void changeStore(FuzzedDataProvider& input) {
    closeStore();
    vimo::fuzz::removeTree(gDocuments);
    vimo::fuzz::copyTree(gTemplate.documents, gDocuments);
    std::map<std::string, Database> databases;
    for (int n = input.ConsumeIntegralInRange(0, 12); n > 0 && input.remaining_bytes() > 0; --n) {
        const Column& column = gTemplate.columns[input.ConsumeIntegralInRange<size_t>(0, gTemplate.columns.size() - 1)];
        auto it = databases.find(column.file);
        if (it == databases.end()) it = databases.emplace(column.file, open(gDocuments / column.file)).first;
        const int64_t row = input.ConsumeIntegralInRange<int64_t>(0, 40);
        const std::string rowid = "(SELECT rowid FROM \"" + column.table + "\" LIMIT 1 OFFSET ?)";
        if (input.ConsumeIntegralInRange(0, 9) == 0) {
            run(it->second.get(), "DELETE FROM \"" + column.table + "\" WHERE rowid = " + rowid, nullptr, row);
        } else {
            run(it->second.get(),
                "UPDATE \"" + column.table + "\" SET \"" + column.name + "\" = ? WHERE rowid = " + rowid, &input, row);
        }
    }
}

// Any value a property list can hold: no NUL in a text, no date that is not finite.
Value plistValue(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0: return Value(input.ConsumeIntegral<int64_t>());
    case 1: return Value(input.ConsumeIntegralInRange<int64_t>(-3, 40));
    case 2: return Value(real(input));
    case 3: return Value(input.ConsumeBool());
    case 4: {
        std::string text = input.ConsumeRandomLengthString(32);
        std::replace(text.begin(), text.end(), '\0', ' ');
        return Value(text);
    }
    case 5: {
        double seconds = real(input);
        return Value(platform::Date(std::isfinite(seconds) ? seconds : std::numeric_limits<double>::max()));
    }
    case 6: return Value(platform::Array{Value(input.ConsumeIntegralInRange<int64_t>(-2, 12))});
    default: return Value(Dictionary{});
    }
}

void changeDictionary(FuzzedDataProvider& input, Dictionary& values, const std::vector<std::string>& keys) {
    for (int n = input.ConsumeIntegralInRange(0, 4); n > 0 && input.remaining_bytes() > 0; --n) {
        const std::string& key = keys[input.ConsumeIntegralInRange<size_t>(0, keys.size() - 1)];
        if (input.ConsumeIntegralInRange(0, 7) == 0) values.erase(key);
        else values[key] = plistValue(input);
    }
}

std::vector<std::string> keysOf(const Dictionary& values) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
}

Dictionary readDictionary(const fs::path& file) {
    auto value = platform::PropertyList::readFile(file);
    if (!value || !value->dictionary()) vimo::fuzz::fail("a sample property list does not read");
    return *value->dictionary();
}

std::vector<Column> columnsOf(const fs::path& documents) {
    std::vector<Column> columns;
    for (const auto& entry : fs::directory_iterator(documents)) {
        if (entry.path().extension() != ".sqlite") continue;
        Database db = open(entry.path());
        sqlite3_stmt* tables = nullptr;
        sqlite3_prepare_v2(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                           -1, &tables, nullptr);
        while (sqlite3_step(tables) == SQLITE_ROW) {
            const std::string table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
            // The store's own bookkeeping (the model's version): a store whose
            // bookkeeping is damaged does not open, which is the fatal path.
            if (table.rfind("Z_", 0) == 0) continue;
            sqlite3_stmt* info = nullptr;
            sqlite3_prepare_v2(db.get(), ("PRAGMA table_info(\"" + table + "\")").c_str(), -1, &info, nullptr);
            while (sqlite3_step(info) == SQLITE_ROW)
                columns.push_back({entry.path().filename().string(), table,
                                   reinterpret_cast<const char*>(sqlite3_column_text(info, 1))});
            sqlite3_finalize(info);
        }
        sqlite3_finalize(tables);
    }
    if (columns.empty()) vimo::fuzz::fail("the sample store has no tables");
    return columns;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto& pellora = vimo::fuzz::pellora();
    gDocuments = pellora.container / "Documents";
    gSettingsFile = pellora.container / "Settings.plist";
    gUserDefaultsFile = pellora.container / "Library/Preferences/group.com.vimo.widgets.plist";

    gTemplate.documents = pellora.container.parent_path().parent_path() / "template";
    vimo::fuzz::copyTree(gDocuments, gTemplate.documents);
    gTemplate.columns = columnsOf(gTemplate.documents);
    gTemplate.settings = readDictionary(gSettingsFile);
    gTemplate.userDefaults = readDictionary(gUserDefaultsFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const char* method = input.PickValueInArray(kMethods);
    const char* widget = input.PickValueInArray(kRequests);

    changeStore(input);
    static const std::vector<std::string> settingsKeys = keysOf(gTemplate.settings);
    static const std::vector<std::string> userDefaultsKeys = [] {
        auto keys = keysOf(gTemplate.userDefaults);
        keys.insert(keys.end(), std::begin(kMoreUserDefaults), std::end(kMoreUserDefaults));
        return keys;
    }();
    Dictionary settings = gTemplate.settings;
    changeDictionary(input, settings, settingsKeys);
    Dictionary userDefaults = gTemplate.userDefaults;
    changeDictionary(input, userDefaults, userDefaultsKeys);
    vimo::fuzz::writePropertyList(gSettingsFile, Value(settings));
    vimo::fuzz::writePropertyList(gUserDefaultsFile, Value(userDefaults));

    vimo::DatastoreUtility::shared()->restart();
    vimo::fuzz::answerPelloraRequest(std::string("{\"id\":1,\"method\":\"") + method + "\"," + widget + "}");
    return 0;
}

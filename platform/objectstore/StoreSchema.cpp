#include "StoreSchema.h"

#include "CaseFoldCollation.h"

#include <random>
#include <set>

namespace platform::store::schema {

namespace {

const char* columnType(AttributeType type) {
    switch (type) {
        case AttributeType::Integer16:
        case AttributeType::Integer32:
        case AttributeType::Integer64:
        case AttributeType::Boolean: return "INTEGER";
        case AttributeType::Decimal:
        case AttributeType::Double:
        case AttributeType::Float:
        case AttributeType::Date: return "REAL";
        case AttributeType::String:
        case AttributeType::UUID: return "TEXT";
        case AttributeType::Binary: return "BLOB";
    }
    return "";
}

std::string randomUUID() {
    std::random_device device;
    std::mt19937_64 generator((uint64_t(device()) << 32) ^ device());
    uint64_t hi = generator(), lo = generator();
    hi = (hi & 0xFFFFFFFFFFFF0FFFULL) | 0x0000000000004000ULL;
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", unsigned(hi >> 32), unsigned((hi >> 16) & 0xFFFF),
                  unsigned(hi & 0xFFFF), unsigned(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFULL));
    return text;
}

std::set<std::string> existingColumns(Database& db, const std::string& table) {
    std::set<std::string> columns;
    Statement info(db.handle(), "PRAGMA table_info(" + sqlName(table) + ")");
    while (info.step()) columns.insert(info.text(1));
    return columns;
}

bool tableExists(Database& db, const std::string& table) {
    Statement query(db.handle(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, std::string_view(table));
    return query.step();
}

bool storeHasRows(Database& db, const std::vector<std::string>& tables) {
    for (const auto& table : tables) {
        Statement query(db.handle(), "SELECT 1 FROM " + sqlName(table) + " LIMIT 1");
        if (query.step()) return true;
    }
    return false;
}

}  // namespace

JoinTable joinTableFor(const ManagedObjectModel& model, const EntityDescription& entity,
                       const RelationshipDescription& relationship) {
    JoinTable out;
    if (relationship.inverseIndex < 0) {
        out.table = "Z_" + entity.name + "_" + relationship.name;
        out.owner = &entity;
        out.sourceColumn = "Z_OWNER";
        out.destinationColumn = "Z_MEMBER";
        return out;
    }
    const EntityDescription& destination = model.entityAt(relationship.destinationIndex);
    const RelationshipDescription& inverse = destination.relationships[relationship.inverseIndex];
    bool ownerIsThis = entity.name + "." + relationship.name <= destination.name + "." + inverse.name;
    const EntityDescription& owner = ownerIsThis ? entity : destination;
    out.table = "Z_" + owner.name + "_" + (ownerIsThis ? relationship.name : inverse.name);
    out.owner = &owner;
    out.sourceColumn = ownerIsThis ? "Z_OWNER" : "Z_MEMBER";
    out.destinationColumn = ownerIsThis ? "Z_MEMBER" : "Z_OWNER";
    return out;
}

std::string storeIdentifier(Database& db) {
    Statement query(db.handle(), "SELECT Z_VALUE FROM Z_METADATA WHERE Z_KEY = 'identifier'");
    if (query.step()) return query.text(0);
    throw StoreError(StoreErrorCode::StoreOpenFailed, "the store has no identifier");
}

void prepare(Database& db, const ManagedObjectModel& model, const std::vector<std::string>& entityNames,
             bool allowMigration) {
    // Looking and creating happen in one write transaction, so that two
    // coordinators opening the same new file do not both create its tables.
    Transaction transaction(db);
    std::vector<std::string> statements;  // what this store still lacks
    std::vector<std::string> existingTables;
    bool fresh = !tableExists(db, "Z_METADATA");
    if (fresh) {
        statements.push_back("CREATE TABLE Z_METADATA (Z_KEY TEXT PRIMARY KEY, Z_VALUE TEXT)");
        statements.push_back("INSERT INTO Z_METADATA VALUES ('identifier', '" + randomUUID() + "')");
    }
    std::set<std::string> inStore(entityNames.begin(), entityNames.end());
    for (const auto& name : entityNames) {
        auto entity = model.entityNamed(name);
        if (!entity) continue;
        const std::string table = sqlName(entity->name);
        if (!tableExists(db, entity->name)) {
            std::string create = "CREATE TABLE " + table + " (Z_PK INTEGER PRIMARY KEY AUTOINCREMENT, Z_OPT INTEGER NOT NULL DEFAULT 1";
            for (const auto& a : entity->attributes) create += ", " + sqlName(a.name) + " " + columnType(a.type);
            for (const auto& r : entity->relationships)
                if (!r.toMany) create += ", " + sqlName(r.name) + " INTEGER";
            statements.push_back(create + ")");
        } else {
            existingTables.push_back(entity->name);
            auto columns = existingColumns(db, entity->name);
            for (const auto& a : entity->attributes)
                if (!columns.count(a.name))
                    statements.push_back("ALTER TABLE " + table + " ADD COLUMN " + sqlName(a.name) + " " + columnType(a.type));
            for (const auto& r : entity->relationships)
                if (!r.toMany && !columns.count(r.name))
                    statements.push_back("ALTER TABLE " + table + " ADD COLUMN " + sqlName(r.name) + " INTEGER");
        }
        for (const auto& r : entity->relationships) {
            if (!r.toMany) {
                statements.push_back("CREATE INDEX IF NOT EXISTS " + sqlName("Z_" + entity->name + "_" + r.name + "_FK") + " ON " +
                                     table + " (" + sqlName(r.name) + ")");
                continue;
            }
            if (!r.usesJoinTable(model.entityAt(r.destinationIndex))) continue;
            JoinTable join = joinTableFor(model, *entity, r);
            if (join.owner != entity.get() || tableExists(db, join.table)) continue;
            statements.push_back("CREATE TABLE " + sqlName(join.table) +
                                 " (Z_OWNER INTEGER NOT NULL, Z_MEMBER INTEGER NOT NULL, PRIMARY KEY (Z_OWNER, Z_MEMBER))");
            statements.push_back("CREATE INDEX " + sqlName(join.table + "_member") + " ON " + sqlName(join.table) +
                                 " (Z_MEMBER)");
        }
        for (const auto& index : entity->indexes) {
            std::string columns;
            for (const auto& element : index.elements) {
                columns += (columns.empty() ? "" : ", ") + sqlName(element.property);
                if (element.caseInsensitive) columns += std::string(" COLLATE ") + kCaseFoldCollation;
                if (!element.ascending) columns += " DESC";
            }
            statements.push_back("CREATE INDEX IF NOT EXISTS " + sqlName("Z_" + entity->name + "_IDX_" + index.name) + " ON " +
                                 table + " (" + columns + ")");
        }
    }
    bool changesShape = false;
    for (const auto& s : statements)
        if (s.rfind("CREATE TABLE", 0) == 0 || s.rfind("ALTER TABLE", 0) == 0) changesShape = true;
    if (!fresh && changesShape && !allowMigration && storeHasRows(db, existingTables))
        throw StoreError(StoreErrorCode::IncompatibleSchema,
                         "The model used to open the store is incompatible with the one used to create the store");
    for (const auto& s : statements) db.execute(s);
    transaction.commit();
}

}  // namespace platform::store::schema

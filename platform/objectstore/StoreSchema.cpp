/*
 * Compares a store's SQLite schema with the model's entities and creates what is missing. planFor
 * reads sqlite_master once and builds a Plan of statements without changing anything.
 * refuseUnlessAllowed uses that plan to decide whether a store that holds rows may take new tables
 * or columns. prepare plans inside a read transaction and, only when something is missing, plans
 * again and runs the statements under the write lock; inspect only plans and refuses. joinTableFor
 * chooses which side of a related pair owns the shared join table, so that both sides name the
 * same table.
 */
#include "StoreSchema.h"

#include <map>
#include <random>
#include <set>

namespace platform::store::schema {

namespace {

// Maps each attribute type onto an SQLite column type: dates and decimals get REAL columns, and
// UUIDs get TEXT.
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

// Draws 128 bits from a generator seeded with two device values, then sets the version nibble to 4
// and the top two bits of the low half to 10, which is the layout of a random (version 4) UUID.
// The text is 36 upper-case hex digits and dashes, so the buffer needs 37 bytes with the
// terminator.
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

// Stops at the first table that has a row; an empty list answers false.
bool storeHasRows(Database& db, const std::vector<std::string>& tables) {
    for (const auto& table : tables) {
        Statement query(db.handle(), "SELECT 1 FROM " + sqlName(table) + " LIMIT 1");
        if (query.step()) return true;
    }
    return false;
}

// What the store's schema table holds: each object's type and SQL text, by name.
struct SchemaObject {
    std::string type;
    std::string sql;
};
using Catalogue = std::map<std::string, SchemaObject>;

// Objects whose sql column is NULL are stored with an empty string as their text.
Catalogue readCatalogue(Database& db) {
    Catalogue out;
    Statement query(db.handle(), "SELECT type, name, sql FROM sqlite_master");
    while (query.step()) out[query.text(1)] = {query.text(0), query.isNull(2) ? std::string() : query.text(2)};
    return out;
}

// A name that belongs to an index or a view does not count as a table.
bool isTable(const Catalogue& catalogue, const std::string& name) {
    auto found = catalogue.find(name);
    return found != catalogue.end() && found->second.type == "table";
}

// What a store lacks against the model, found without changing anything.
struct Plan {
    bool fresh = false;                       // not yet a store: no metadata table
    std::vector<std::string> missing;         // statements that create what is missing
    bool changesShape = false;                // a table or a column among them
    std::vector<std::string> existingTables;  // the entities' tables that exist
    // Statements that replace indexes which an earlier version defined
    // otherwise; run only when the write lock is taken anyway.
    std::vector<std::string> outdated;

    // A plan whose only work is replacing outdated indexes still counts as complete, so prepare
    // leaves those indexes alone until some missing object forces the write transaction.
    bool complete() const { return missing.empty(); }
};

// Every statement is built from one catalogue read at the start, so the plan is only as current as
// the transaction the caller holds around it.
Plan planFor(Database& db, const ManagedObjectModel& model, const std::vector<std::string>& entityNames) {
    Plan plan;
    Catalogue catalogue = readCatalogue(db);
    // Z_METADATA marks a file as a store. Without it the file gets the table and a new identifier,
    // and the plan counts as fresh, which lets refuseUnlessAllowed accept any change.
    plan.fresh = !isTable(catalogue, "Z_METADATA");
    if (plan.fresh) {
        plan.missing.push_back("CREATE TABLE Z_METADATA (Z_KEY TEXT PRIMARY KEY, Z_VALUE TEXT)");
        plan.missing.push_back("INSERT INTO Z_METADATA VALUES ('identifier', '" + randomUUID() + "')");
    }
    // Only tables and columns set changesShape, which is what refuseUnlessAllowed weighs; the
    // metadata rows and the indexes go into missing without setting it.
    auto shape = [&](std::string statement) {
        plan.missing.push_back(std::move(statement));
        plan.changesShape = true;
    };
    // The text SQLite keeps for an index is the statement that created it,
    // without IF NOT EXISTS: an index whose text differs was made otherwise.
    auto index = [&](const std::string& name, const std::string& table, const std::string& columns) {
        std::string create = "CREATE INDEX " + sqlName(name) + " ON " + table + " (" + columns + ")";
        auto found = catalogue.find(name);
        // A missing index is created. One whose stored text differs is dropped and made again
        // through outdated. A name already held by an object that is not an index is left as it
        // is.
        if (found == catalogue.end()) {
            plan.missing.push_back(create);
        } else if (found->second.type == "index" && found->second.sql != create) {
            plan.outdated.push_back("DROP INDEX " + sqlName(name));
            plan.outdated.push_back(create);
        }
    };
    for (const auto& name : entityNames) {
        auto entity = model.entityNamed(name);
        // Names the model does not know are skipped without an error.
        if (!entity) continue;
        const std::string table = sqlName(entity->name);
        if (!isTable(catalogue, entity->name)) {
            // A new table gets every attribute column and every to-one column at once; to-many
            // relationships get no column in the entity's table.
            std::string create = "CREATE TABLE " + table + " (Z_PK INTEGER PRIMARY KEY AUTOINCREMENT, Z_OPT INTEGER NOT NULL DEFAULT 1";
            for (const auto& a : entity->attributes) create += ", " + sqlName(a.name) + " " + columnType(a.type);
            for (const auto& r : entity->relationships)
                if (!r.toMany) create += ", " + sqlName(r.name) + " INTEGER";
            shape(create + ")");
        } else {
            // Only tables that already existed are checked for rows later, since a table created
            // now holds none.
            plan.existingTables.push_back(entity->name);
            // Columns are matched by name only, so a column whose type differs from the model is
            // not reported.
            auto columns = existingColumns(db, entity->name);
            for (const auto& a : entity->attributes)
                if (!columns.count(a.name))
                    shape("ALTER TABLE " + table + " ADD COLUMN " + sqlName(a.name) + " " + columnType(a.type));
            for (const auto& r : entity->relationships)
                if (!r.toMany && !columns.count(r.name))
                    shape("ALTER TABLE " + table + " ADD COLUMN " + sqlName(r.name) + " INTEGER");
        }
        // Each to-one relationship gets an index on its column: entity Note with a to-one folder
        // gets the index Z_Note_folder_FK.
        for (const auto& r : entity->relationships) {
            if (!r.toMany) {
                index("Z_" + entity->name + "_" + r.name + "_FK", table, sqlName(r.name));
                continue;
            }
            // To-many relationships that need no join table are skipped. Of a pair that share one,
            // only the owning side plans it, so the table is created once.
            if (!r.usesJoinTable(model.entityAt(r.destinationIndex))) continue;
            JoinTable join = joinTableFor(model, *entity, r);
            if (join.owner != entity.get()) continue;
            if (!isTable(catalogue, join.table))
                shape("CREATE TABLE " + sqlName(join.table) +
                      " (Z_OWNER INTEGER NOT NULL, Z_MEMBER INTEGER NOT NULL, PRIMARY KEY (Z_OWNER, Z_MEMBER))");
            // The primary key (Z_OWNER, Z_MEMBER) serves lookups by owner; this index serves
            // lookups by member.
            index(join.table + "_member", sqlName(join.table), "Z_MEMBER");
        }
        // Lists a fetch index's properties in their order, adding DESC after each descending one:
        // title, then date descending, gives the title column followed by the date column with
        // DESC.
        for (const auto& fetchIndex : entity->indexes) {
            std::string columns;
            for (const auto& element : fetchIndex.elements) {
                columns += (columns.empty() ? "" : ", ") + sqlName(element.property);
                if (!element.ascending) columns += " DESC";
            }
            index("Z_" + entity->name + "_IDX_" + fetchIndex.name, table, columns);
        }
    }
    return plan;
}

// Refuses only when all four hold: the store existed before, the plan adds tables or columns,
// migration is not allowed, and at least one of the existing entity tables has a row. A fresh
// store or an empty one takes any change, and missing indexes alone never refuse.
void refuseUnlessAllowed(Database& db, const Plan& plan, bool allowMigration) {
    if (!plan.fresh && plan.changesShape && !allowMigration && storeHasRows(db, plan.existingTables))
        throw StoreError(StoreErrorCode::IncompatibleSchema,
                         "The model used to open the store is incompatible with the one used to create the store");
}

}  // namespace

// Without an inverse, the asking entity owns a table named after its relationship. With an
// inverse, both sides compare their "Entity.relationship" strings and the smaller one owns the
// table, so both reach the same name. For Tag.notes against Note.tags, "Note.tags" is smaller, so
// Note owns Z_Note_tags, and when asked from Tag the columns swap: Tag's rows are Z_MEMBER.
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

// A store without the identifier row throws StoreOpenFailed instead of answering with an empty
// identifier.
std::string storeIdentifier(Database& db) {
    Statement query(db.handle(), "SELECT Z_VALUE FROM Z_METADATA WHERE Z_KEY = 'identifier'");
    if (query.step()) return query.text(0);
    throw StoreError(StoreErrorCode::StoreOpenFailed, "the store has no identifier");
}

// The read transaction gives the catalogue read and the row checks one snapshot; only the refusal
// matters here, and the plan is then dropped.
void inspect(Database& db, const ManagedObjectModel& model, const std::vector<std::string>& entityNames,
             bool allowMigration) {
    Transaction look(db, Transaction::Kind::Read);
    refuseUnlessAllowed(db, planFor(db, model, entityNames), allowMigration);
}

void prepare(Database& db, const ManagedObjectModel& model, const std::vector<std::string>& entityNames,
             bool allowMigration) {
    // First a look in a read transaction, which in WAL mode never waits for
    // a writer: a complete store is opened without the write lock and
    // without changing a byte.
    {
        Transaction look(db, Transaction::Kind::Read);
        Plan plan = planFor(db, model, entityNames);
        refuseUnlessAllowed(db, plan, allowMigration);
        if (plan.complete()) return;  // the read transaction ends unchanged
    }
    // Something is missing: look again under the write lock, since another
    // connection may have created it meanwhile, and create what is still
    // missing in the same transaction.
    Transaction transaction(db);
    // The plan is rebuilt from scratch because the first plan was made outside this transaction
    // and may no longer match the store.
    Plan plan = planFor(db, model, entityNames);
    refuseUnlessAllowed(db, plan, allowMigration);
    // Missing statements run before outdated ones, each in planned order, so the metadata table
    // comes first and each entity's table comes before its indexes; commit is reached only if
    // every statement succeeds.
    for (const auto& s : plan.missing) db.execute(s);
    for (const auto& s : plan.outdated) db.execute(s);
    transaction.commit();
}

}  // namespace platform::store::schema

#pragma once

#include "Database.h"
#include "ManagedObjectModel.h"

#include <string>
#include <vector>

namespace platform::store {

// How entities map onto tables: one table per entity ("Z_PK" row id, "Z_OPT"
// row version, one column per attribute, one per to-one relationship) and a
// join table for each to-many relationship whose inverse is not a to-one.
namespace schema {

struct JoinTable {
    std::string table;
    const EntityDescription* owner = nullptr;  // the entity whose store holds the table
    std::string sourceColumn;                  // the row of the entity asking
    std::string destinationColumn;             // the rows it relates to
};

JoinTable joinTableFor(const ManagedObjectModel& model, const EntityDescription& entity,
                       const RelationshipDescription& relationship);

// Creates what is missing for the named entities in the database's main
// schema: tables, columns, join tables and indexes. Adding columns or tables
// to a store that already has data is a lightweight migration, allowed only
// with `allowMigration`; otherwise such a store fails with IncompatibleSchema.
void prepare(Database& db, const ManagedObjectModel& model, const std::vector<std::string>& entityNames,
             bool allowMigration);

// The same look at a store that cannot be written: refuses it as `prepare`
// would and creates nothing. What it lacks stays missing, so a fetch that
// needs a missing table or column fails while the others answer.
void inspect(Database& db, const ManagedObjectModel& model, const std::vector<std::string>& entityNames,
             bool allowMigration);

// The store's identifier, created with the store.
std::string storeIdentifier(Database& db);

}  // namespace schema
}  // namespace platform::store

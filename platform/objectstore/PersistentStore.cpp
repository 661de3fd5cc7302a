/*
 * Constructs a store by moving each argument into its field. The store alone owns the Database
 * keeper, so that database stays open until the store is destroyed.
 */
#include "PersistentStore.h"

#include "Database.h"

namespace platform::store {

PersistentStore::PersistentStore(std::string identifier, std::string type, std::string configuration,
                                 std::filesystem::path url, Dictionary options, std::string databaseURI,
                                 StoreAccess access, std::unique_ptr<Database> keeper)
    : identifier_(std::move(identifier)),
      type_(std::move(type)),
      configuration_(std::move(configuration)),
      url_(std::move(url)),
      options_(std::move(options)),
      databaseURI_(std::move(databaseURI)),
      access_(access),
      keeper_(std::move(keeper)) {}

// Defined here, where Database is complete, because destroying the unique_ptr needs its full type.
PersistentStore::~PersistentStore() = default;

}  // namespace platform::store

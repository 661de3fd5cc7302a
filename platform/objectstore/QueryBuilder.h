#pragma once

#include "ManagedObjectModel.h"
#include "PredicateTree.h"
#include "SortDescriptor.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform::store {

// Turns a predicate tree and sort descriptors into SQL over one entity's
// table: key paths are checked against the model and become columns (through
// LEFT JOINs for to-one relationships), constants become ? parameters.
// The root table has the alias t0. Throws StoreError for an unknown key, a
// to-many step, or a constant that does not fit its attribute.
class QueryBuilder {
public:
    using TableName = std::function<std::string(const EntityDescription&)>;

    QueryBuilder(const ManagedObjectModel& model, const EntityDescription& entity, TableName tableName);

    std::string condition(const predicate::Node& node);
    // "t0.\"name\" COLLATE CASEFOLD ASC, …", or "" without descriptors.
    // Under a condition that is an OR the terms read "+t0.\"name\"": SQLite
    // then answers each branch of the OR through its own index and sorts the
    // rows found, instead of walking the whole index of the sort key in order
    // and testing every row.
    std::string ordering(const std::vector<SortDescriptor>& descriptors, const predicate::Node* condition = nullptr);
    // The root table with every join that the condition and ordering needed.
    std::string fromClause() const;
    const std::vector<Value>& parameters() const { return parameters_; }

private:
    struct Resolved {
        std::string column;  // alias-qualified column
        const AttributeDescription* attribute = nullptr;
        const RelationshipDescription* relationship = nullptr;
        bool boolValue = false;
    };
    Resolved resolve(const predicate::KeyPath& path);
    std::string comparison(const predicate::Comparison& comparison);
    std::string operand(const predicate::Expression& expression, const Resolved* resolved, const Resolved* other);
    std::string bindConstant(const Value& value, const Resolved* target);

    const ManagedObjectModel& model_;
    const EntityDescription& entity_;
    TableName tableName_;
    std::vector<Value> parameters_;
    std::map<std::string, std::string> joinAliases_;  // key path prefix -> alias
    std::vector<std::string> joins_;
};

}  // namespace platform::store

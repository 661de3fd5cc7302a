/*
 * Translates a parsed predicate tree and sort descriptors into SQL text over one entity's table,
 * gathering bound values and join clauses along the way. Both condition and ordering turn key
 * paths into columns through resolve, which walks to-one relationships and adds one LEFT JOIN per
 * distinct relationship prefix. Because of that, fromClause has to be read after every condition
 * and ordering call the query uses. Constants are checked against the attribute they meet and
 * appended to parameters_ in the order their ? placeholders are emitted, ready to bind from 1
 * upward.
 */
#include "QueryBuilder.h"

#include "Collations.h"
#include "Database.h"
#include "StoreError.h"

namespace platform::store {

using namespace predicate;

namespace {

// The return after the switch is reached only for a value outside the enum.
const char* sqlOperator(Operator op) {
    switch (op) {
        case Operator::Equal: return "=";
        case Operator::NotEqual: return "<>";
        case Operator::Less: return "<";
        case Operator::LessOrEqual: return "<=";
        case Operator::Greater: return ">";
        case Operator::GreaterOrEqual: return ">=";
    }
    return "=";
}

// The message names the whole dotted path and the root entity, not the entity where the walk
// stopped.
[[noreturn]] void unknownKey(const std::string& key, const EntityDescription& entity) {
    throw StoreError(StoreErrorCode::UnknownKey, "keypath " + key + " not found in entity " + entity.name);
}

[[noreturn]] void mismatch(const std::string& why) { throw StoreError(StoreErrorCode::InvalidPredicate, why); }

// For example, components {"owner","name"} give "owner.name"; the boolValue suffix is not
// included.
std::string joined(const KeyPath& path) {
    std::string out;
    for (const auto& c : path.components) out += (out.empty() ? "" : ".") + c;
    return out;
}

// Coarse kinds used only to decide whether two key paths may be compared with each other.
enum class Category { Number, Date, Text, Binary, Relationship };

}  // namespace

QueryBuilder::QueryBuilder(const ManagedObjectModel& model, const EntityDescription& entity, TableName tableName)
    : model_(model), entity_(entity), tableName_(std::move(tableName)) {}

// Walks the components starting from the root entity, aliased t0. For example,
// "owner.address.city" adds t1 for owner and t2 for owner.address, then returns t2's column for
// city.
QueryBuilder::Resolved QueryBuilder::resolve(const KeyPath& path) {
    const EntityDescription* entity = &entity_;
    std::string alias = "t0";
    std::string prefix;
    for (size_t i = 0; i < path.components.size(); ++i) {
        const std::string& name = path.components[i];
        auto ref = entity->property(name);
        bool last = i + 1 == path.components.size();
        // An unknown component fails regardless of its position in the path.
        if (ref.kind == EntityDescription::PropertyKind::None) unknownKey(joined(path), entity_);
        if (ref.kind == EntityDescription::PropertyKind::Attribute) {
            // An attribute followed by more components, such as "name.length", is reported as an
            // unknown key.
            if (!last) unknownKey(joined(path), entity_);
            Resolved out{alias + "." + sqlName(name), &entity->attributes[ref.index], nullptr, path.boolValue};
            if (path.boolValue && !out.attribute->isNumeric())
                mismatch("boolValue of the non-numeric attribute " + joined(path));
            return out;
        }
        // The component is a relationship; a to-many one is rejected whether it comes last or in
        // the middle.
        const auto& relationship = entity->relationships[ref.index];
        if (relationship.toMany)
            mismatch("to-many key " + joined(path) + " is not allowed here in entity " + entity_.name);
        if (last) {
            if (path.boolValue) mismatch("boolValue of the relationship " + joined(path));
            // A to-one relationship as the last component compares its own column directly, so no
            // join is added.
            return Resolved{alias + "." + sqlName(name), nullptr, &relationship, false};
        }
        prefix += (prefix.empty() ? "" : ".") + name;
        const EntityDescription& destination = model_.entityAt(relationship.destinationIndex);
        // Joins are keyed by prefix, so owner.name and owner.age share one alias for the builder's
        // whole life, including across condition and ordering calls.
        auto found = joinAliases_.find(prefix);
        if (found == joinAliases_.end()) {
            // The alias counts the joins already made: the first is t1, the next t2.
            std::string next = "t" + std::to_string(joinAliases_.size() + 1);
            joins_.push_back("LEFT JOIN " + tableName_(destination) + " " + next + " ON " + next + ".Z_PK = " + alias +
                             "." + sqlName(name));
            found = joinAliases_.emplace(prefix, next).first;
        }
        alias = found->second;
        entity = &destination;
    }
    // Reached only for a path with no components.
    unknownKey(joined(path), entity_);
}

// Translates the node recursively. Truth becomes 1 or 0, Not wraps its first child, and And or Or
// joins all children inside one pair of parentheses, so a, b, c under Or become "(a OR b OR c)".
std::string QueryBuilder::condition(const Node& node) {
    if (auto truth = std::get_if<Truth>(&node.content)) return truth->value ? "1" : "0";
    if (auto c = std::get_if<Comparison>(&node.content)) return comparison(*c);
    const auto& compound = std::get<Compound>(node.content);
    if (compound.kind == Compound::Kind::Not) return "NOT (" + condition(*compound.children.front()) + ")";
    std::string out;
    const char* joiner = compound.kind == Compound::Kind::And ? " AND " : " OR ";
    for (const auto& child : compound.children) out += (out.empty() ? "(" : joiner) + condition(*child);
    return out + ")";
}

std::string QueryBuilder::comparison(const Comparison& c) {
    const auto* leftPath = std::get_if<KeyPath>(&c.lhs);
    const auto* rightPath = std::get_if<KeyPath>(&c.rhs);
    Resolved left, right;
    // Both sides are resolved before any other check, so an unknown key is reported first and
    // joins may already have been added when a later check throws.
    if (leftPath) left = resolve(*leftPath);
    if (rightPath) right = resolve(*rightPath);

    bool equality = c.op == Operator::Equal || c.op == Operator::NotEqual;
    if (!equality && ((leftPath && left.relationship) || (rightPath && right.relationship)))
        mismatch("relationships compare only for equality");
    // nil on one side: the store's null rules (== nil is IS NULL).
    auto isNil = [](const Expression& e) {
        auto constant = std::get_if<Constant>(&e);
        return constant && constant->value.isNull();
    };
    // In SQL, "= NULL" never holds, so == nil becomes IS NULL and != nil becomes IS NOT NULL. The
    // other side gets no type check here: nil == nil gives "(NULL IS NULL)".
    if ((isNil(c.lhs) || isNil(c.rhs)) && equality) {
        std::string other = isNil(c.lhs) ? operand(c.rhs, rightPath ? &right : nullptr, nullptr)
                                         : operand(c.lhs, leftPath ? &left : nullptr, nullptr);
        return "(" + other + (c.op == Operator::Equal ? " IS NULL)" : " IS NOT NULL)");
    }
    // With a key path on each side, their categories must match, except that numbers and dates
    // mix. A Date attribute against an Integer passes, but a String against a Binary fails.
    if (leftPath && rightPath) {
        auto category = [](const Resolved& r) {
            if (r.relationship) return Category::Relationship;
            // A boolValue path counts as a number even though it is emitted as a comparison with
            // 0.
            if (r.boolValue || r.attribute->isNumeric()) return Category::Number;
            switch (r.attribute->type) {
                case AttributeType::Date: return Category::Date;
                case AttributeType::Binary: return Category::Binary;
                // Any non-numeric type other than Date or Binary is treated as text.
                default: return Category::Text;
            }
        };
        Category a = category(left), b = category(right);
        bool numericLike = (a == Category::Number || a == Category::Date) && (b == Category::Number || b == Category::Date);
        if (a != b && !numericLike) mismatch("cannot compare " + joined(*leftPath) + " with " + joined(*rightPath));
    }
    // Each operand receives the other side's resolution, so a constant is checked against the key
    // path it meets. The lhs is built first so that parameters follow the order of the text.
    std::string lhs = operand(c.lhs, leftPath ? &left : nullptr, rightPath ? &right : nullptr);
    std::string rhs = operand(c.rhs, rightPath ? &right : nullptr, leftPath ? &left : nullptr);
    return "(" + lhs + " " + sqlOperator(c.op) + " " + rhs + ")";
}

std::string QueryBuilder::operand(const Expression& expression, const Resolved* resolved, const Resolved* other) {
    if (resolved) {
        // A boolValue on a non-Boolean attribute becomes "(col <> 0)": any nonzero number reads as
        // true and matches the bound boolean.
        bool derived = resolved->boolValue && resolved->attribute->type != AttributeType::Boolean;
        return derived ? "(" + resolved->column + " <> 0)" : resolved->column;
    }
    return bindConstant(std::get<Constant>(expression).value, other);
}

std::string QueryBuilder::bindConstant(const Value& value, const Resolved* target) {
    // Nil is written inline as NULL and takes no parameter.
    if (value.isNull()) return "NULL";
    auto bind = [&](Value v) {
        parameters_.push_back(std::move(v));
        return std::string("?");
    };
    // With no key path on the other side, as in constant against constant, the value binds
    // unchecked.
    if (!target) return bind(value);
    if (target->relationship) mismatch("the relationship " + target->relationship->name + " compares only with nil");
    const AttributeDescription& attribute = *target->attribute;
    // Always throws via mismatch; the string return type only lets the branches below return it.
    auto wrongType = [&]() -> std::string {
        mismatch("a constant of the wrong type for " + attribute.name + " (" + attributeTypeName(attribute.type) + ")");
    };
    if (target->boolValue) {
        // Any number binds as its boolValue(), so a constant 5 against x.boolValue binds true.
        if (auto n = value.number()) return bind(Value(n->boolValue()));
        return wrongType();
    }
    switch (attribute.type) {
        case AttributeType::Date:
            // A number binds unchanged and is compared with the stored date value as is.
            if (value.isDate() || value.isNumber()) return bind(value);
            return wrongType();
        case AttributeType::String:
        case AttributeType::UUID:
            if (value.isString()) return bind(value);
            return wrongType();
        case AttributeType::Binary:
            if (value.isData()) return bind(value);
            return wrongType();
        default:
            if (value.isNumber()) return bind(value);
            return wrongType();
    }
}

// Splits each key on dots and resolves it like a predicate path, which can add joins. Sort keys
// never carry boolValue. For example, key "owner.name", descending and case-insensitive, yields
// t1's column with the collation and DESC, followed by the Z_PK tie-breaker.
std::string QueryBuilder::ordering(const std::vector<SortDescriptor>& descriptors, const predicate::Node* condition) {
    const auto* compound = condition ? std::get_if<predicate::Compound>(&condition->content) : nullptr;
    bool byValue = compound && compound->kind == predicate::Compound::Kind::Or;
    std::string out;
    bool caseInsensitive = false;
    for (const auto& descriptor : descriptors) {
        KeyPath path;
        size_t start = 0;
        for (;;) {
            size_t dot = descriptor.key.find('.', start);
            // For the last piece, npos as the length takes the rest of the string.
            path.components.push_back(descriptor.key.substr(start, dot == std::string::npos ? dot : dot - start));
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        Resolved r = resolve(path);
        // The path ended on a to-one relationship.
        if (!r.attribute) mismatch("cannot sort by the relationship " + descriptor.key);
        std::string term = (byValue ? "+" : "") + r.column;
        if (descriptor.comparator == SortDescriptor::Comparator::CaseInsensitiveCompare) {
            // Only String qualifies; a UUID attribute is rejected too.
            if (r.attribute->type != AttributeType::String)
                mismatch("caseInsensitiveCompare: needs a text attribute, not " + descriptor.key);
            term += std::string(" COLLATE ") + kCaseInsensitiveCollation;
            caseInsensitive = true;
        }
        out += (out.empty() ? "" : ", ") + term + (descriptor.ascending ? " ASC" : " DESC");
    }
    // Texts that compare equal ignoring case keep the order of their rows,
    // whichever way SQLite sorts them.
    if (caseInsensitive) out += ", t0.Z_PK ASC";
    return out;
}

// Joins follow in the order they were created; each ON clause refers to an alias already
// introduced before it.
std::string QueryBuilder::fromClause() const {
    std::string out = tableName_(entity_) + " t0";
    for (const auto& join : joins_) out += " " + join;
    return out;
}

}  // namespace platform::store

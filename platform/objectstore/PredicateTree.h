#pragma once

#include "platform/foundation/Value.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

// The typed tree a predicate's format text parses into. Arguments are already
// substituted: a %@ became a constant, a %K a key path.
namespace platform::store::predicate {

enum class Operator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

struct KeyPath {
    std::vector<std::string> components;
    bool boolValue = false;  // the ".boolValue" suffix
};

struct Constant {
    Value value;
};

using Expression = std::variant<KeyPath, Constant>;

struct Node;
using NodePtr = std::shared_ptr<const Node>;

struct Comparison {
    Expression lhs;
    Operator op = Operator::Equal;
    Expression rhs;
};

struct Compound {
    enum class Kind { And, Or, Not };
    Kind kind = Kind::And;
    std::vector<NodePtr> children;
};

struct Truth {
    bool value = true;
};

struct Node {
    std::variant<Comparison, Compound, Truth> content;
};

const char* operatorText(Operator op);
// The node as format text, with constants written out: "(date >= CAST(0, \"NSDate\")) AND name == \"x\"".
std::string formatText(const Node& node);

}  // namespace platform::store::predicate

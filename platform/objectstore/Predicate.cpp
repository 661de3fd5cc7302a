/*
 * Turns parsed predicate trees back into format text and builds Predicate objects. A predicate can
 * come from format text, whose parse error is kept inside the predicate instead of thrown. It can
 * also come from a constant truth value, or from joining existing predicates under AND, OR or NOT.
 */
#include "Predicate.h"

#include "PredicateParser.h"

#include <cstdio>

namespace platform::store {

namespace predicate {

const char* operatorText(Operator op) {
    switch (op) {
        case Operator::Equal: return "==";
        case Operator::NotEqual: return "!=";
        case Operator::Less: return "<";
        case Operator::LessOrEqual: return "<=";
        case Operator::Greater: return ">";
        case Operator::GreaterOrEqual: return ">=";
    }
    // Reached only for a value outside the listed operators.
    return "?";
}

namespace {

std::string constantText(const Value& value) {
    switch (value.type()) {
        case Value::Type::Null: return "nil";
        case Value::Type::Number:
            // Boolean numbers print as YES or NO, which the parser reads back as constants.
            if (value.isBoolean()) return value.number()->boolValue() ? "YES" : "NO";
            return value.number()->stringValue();
        case Value::Type::String: {
            std::string out = "\"";
            for (char c : *value.string()) {
                // Quotes and backslashes get a backslash, which the lexer drops again, so a"b is
                // written "a\"b".
                if (c == '"' || c == '\\') out += '\\';
                out += c;
            }
            return out + "\"";
        }
        case Value::Type::Date: {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "CAST(%.6f, \"NSDate\")", value.date()->timeIntervalSinceReferenceDate());
            return buffer;
        }
        default: return "<value>";
    }
}

std::string expressionText(const Expression& expression) {
    if (auto constant = std::get_if<Constant>(&expression)) return constantText(constant->value);
    const auto& path = std::get<KeyPath>(expression);
    std::string out;
    for (const auto& component : path.components) out += (out.empty() ? "" : ".") + component;
    // A path parsed from flag.boolValue keeps only flag, with the flag set; the suffix is put back
    // here.
    return path.boolValue ? out + ".boolValue" : out;
}

}  // namespace

std::string formatText(const Node& node) {
    if (auto comparison = std::get_if<Comparison>(&node.content))
        return expressionText(comparison->lhs) + " " + operatorText(comparison->op) + " " +
               expressionText(comparison->rhs);
    if (auto truth = std::get_if<Truth>(&node.content)) return truth->value ? "TRUEPREDICATE" : "FALSEPREDICATE";
    const auto& compound = std::get<Compound>(node.content);
    auto child = [](const NodePtr& c) {
        // Nested compounds are parenthesised so precedence survives: an OR under an AND prints as
        // a == 1 AND (b == 2 OR c == 3).
        bool nested = std::holds_alternative<Compound>(c->content);
        return nested ? "(" + formatText(*c) + ")" : formatText(*c);
    };
    // A NOT built by the parser or by combine has exactly one child.
    if (compound.kind == Compound::Kind::Not) return "NOT " + child(compound.children.front());
    std::string out;
    const char* joiner = compound.kind == Compound::Kind::And ? " AND " : " OR ";
    for (const auto& c : compound.children) out += (out.empty() ? "" : joiner) + child(c);
    return out;
}

}  // namespace predicate

PredicatePtr Predicate::predicateWithFormat(std::string_view format, std::vector<Value> arguments) {
    try {
        return PredicatePtr(new Predicate(predicate::parse(format, arguments)));
    } catch (const StoreError& error) {
        return PredicatePtr(new Predicate(error));
    }
}

PredicatePtr Predicate::predicateWithValue(bool value) {
    // A single Truth node, which prints as TRUEPREDICATE or FALSEPREDICATE.
    return PredicatePtr(new Predicate(std::make_shared<predicate::Node>(predicate::Node{predicate::Truth{value}})));
}

const predicate::Node& Predicate::root() const {
    // Throws a copy of the parse error kept at construction.
    if (!root_) throw *error_;
    return *root_;
}

// An invalid predicate formats as empty text.
std::string Predicate::predicateFormat() const { return root_ ? predicate::formatText(*root_) : std::string(); }

PredicatePtr CompoundPredicate::combine(predicate::Compound::Kind kind, const std::vector<PredicatePtr>& subpredicates) {
    predicate::Compound compound{kind, {}};
    for (const auto& p : subpredicates) {
        // Null entries are skipped; the first invalid subpredicate makes the result invalid,
        // carrying that subpredicate's error.
        if (!p) continue;
        if (!p->root_) return PredicatePtr(new Predicate(*p->error_));
        compound.children.push_back(p->root_);
    }
    // An empty AND holds and an empty OR does not; NOT of nothing negates nothing.
    if (compound.children.empty()) return Predicate::predicateWithValue(kind != predicate::Compound::Kind::Or);
    // Children are shared with the subpredicates, not copied.
    return PredicatePtr(new Predicate(std::make_shared<predicate::Node>(predicate::Node{std::move(compound)})));
}

PredicatePtr CompoundPredicate::andPredicateWithSubpredicates(const std::vector<PredicatePtr>& subpredicates) {
    return combine(predicate::Compound::Kind::And, subpredicates);
}

PredicatePtr CompoundPredicate::orPredicateWithSubpredicates(const std::vector<PredicatePtr>& subpredicates) {
    return combine(predicate::Compound::Kind::Or, subpredicates);
}

PredicatePtr CompoundPredicate::notPredicateWithSubpredicate(const PredicatePtr& subpredicate) {
    return combine(predicate::Compound::Kind::Not, {subpredicate});
}

}  // namespace platform::store

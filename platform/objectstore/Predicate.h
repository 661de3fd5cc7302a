#pragma once

#include "PredicateTree.h"
#include "StoreError.h"

#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::store {

class Predicate;
using PredicatePtr = std::shared_ptr<const Predicate>;

// A filter of a fetch. Built from format text such as
// "(startDate >= %@) AND isFastEnded == NO" with its arguments: %@ takes any
// value, %K a key path text, %d an integer and %f a real. Argument values are
// never pasted into SQL text; they travel as bound parameters.
//
// A format that does not parse, or arguments that do not fit it, still give a
// predicate: the failure surfaces when a request uses it, as the StoreError
// that the request throws.
class Predicate {
public:
    static PredicatePtr predicateWithFormat(std::string_view format, std::vector<Value> arguments = {});
    static PredicatePtr predicateWithValue(bool value);

    // The parsed tree; throws the parse error for a format that did not parse.
    const predicate::Node& root() const;
    bool isValid() const { return root_ != nullptr; }
    // The predicate as format text with its arguments written in.
    std::string predicateFormat() const;

protected:
    explicit Predicate(predicate::NodePtr root) : root_(std::move(root)) {}
    explicit Predicate(StoreError error) : error_(std::move(error)) {}
    friend class CompoundPredicate;

private:
    predicate::NodePtr root_;
    std::optional<StoreError> error_;
};

class CompoundPredicate {
public:
    static PredicatePtr andPredicateWithSubpredicates(const std::vector<PredicatePtr>& subpredicates);
    static PredicatePtr orPredicateWithSubpredicates(const std::vector<PredicatePtr>& subpredicates);
    static PredicatePtr notPredicateWithSubpredicate(const PredicatePtr& subpredicate);

private:
    static PredicatePtr combine(predicate::Compound::Kind kind, const std::vector<PredicatePtr>& subpredicates);
};

}  // namespace platform::store

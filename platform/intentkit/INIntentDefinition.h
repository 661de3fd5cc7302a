#pragma once

#include "INIntent.h"
#include "INObject.h"
#include "INObjectCollection.h"
#include "platform/foundation/Error.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using INObjectCollectionCompletion =
    std::function<void(std::shared_ptr<INObjectCollection<INObject>> collection, std::optional<Error> error)>;

// One parameter of an intent whose values are custom objects, with the calls
// that ask a handler for its options and its default. These stand where the
// phone sends the handler the parameter's generated messages.
struct INParameterDefinition {
    std::string name;
    std::string valueClassName;
    // Returns false, without calling the completion, when the handler does not
    // adopt the intent's handling protocol.
    std::function<bool(const std::shared_ptr<Object>& handler, const std::shared_ptr<INIntent>& intent,
                       const INObjectCollectionCompletion& completion)>
        provideOptions;
    // None when the handler does not adopt the intent's handling protocol;
    // otherwise the default option, nullptr when there is none.
    std::function<std::optional<std::shared_ptr<INObject>>(const std::shared_ptr<Object>& handler,
                                                           const std::shared_ptr<INIntent>& intent)>
        defaultValue;
};

// What an intent definition file declares about one intent class.
struct INIntentDefinition {
    std::string intentClassName;
    std::vector<INParameterDefinition> parameters;

    const INParameterDefinition* parameter(std::string_view name) const;
};

// The intent definitions known to the process, by intent class name.
class INIntentDefinitions {
public:
    // A later definition of the same class replaces the earlier one.
    static void add(INIntentDefinition definition);
    static std::optional<INIntentDefinition> find(std::string_view intentClassName);
};

}  // namespace platform

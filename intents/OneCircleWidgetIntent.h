#pragma once

#include "OneCircleWidgetType.h"
#include "platform/foundation/Error.h"
#include "platform/intentkit/Coder.h"
#include "platform/intentkit/INIntent.h"
#include "platform/intentkit/INIntentResponse.h"
#include "platform/intentkit/INObjectCollection.h"
#include "platform/intentkit/UserActivity.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vimo {

// The configuration of the one-circle widget: which circle it shows.
class OneCircleWidgetIntent : public platform::INIntent {
public:
    static constexpr const char* kClassName = "OneCircleWidgetIntent";

    static std::shared_ptr<OneCircleWidgetIntent> init();
    static std::shared_ptr<OneCircleWidgetIntent> initWithCoder(platform::Coder& coder);
    static bool supportsSecureCoding() { return true; }

    // The chosen option; nullptr when none was chosen.
    std::shared_ptr<OneCircleWidgetType> type() const;
    void setType(std::shared_ptr<OneCircleWidgetType> type);

    std::string className() const override { return kClassName; }
};

enum class OneCircleWidgetIntentResponseCode : int64_t {
    unspecified = 0,
    ready = 1,
    continueInApp = 2,
    inProgress = 3,
    success = 4,
    failure = 5,
    failureRequiringAppLaunch = 6,
};

// None for any raw value outside 0…6.
std::optional<OneCircleWidgetIntentResponseCode> makeOneCircleWidgetIntentResponseCode(int64_t rawValue);

class OneCircleWidgetIntentResponse : public platform::INIntentResponse {
public:
    static constexpr const char* kClassName = "OneCircleWidgetIntentResponse";

    static std::shared_ptr<OneCircleWidgetIntentResponse> init();
    static std::shared_ptr<OneCircleWidgetIntentResponse> initWithCode(
        OneCircleWidgetIntentResponseCode code, std::shared_ptr<platform::UserActivity> userActivity);
    // The code is not read from the archive: a decoded response reports 0.
    static std::shared_ptr<OneCircleWidgetIntentResponse> initWithCoder(platform::Coder& coder);
    static bool supportsSecureCoding() { return true; }

    OneCircleWidgetIntentResponseCode code() const { return code_; }
    void setCode(OneCircleWidgetIntentResponseCode code) { code_ = code; }

    std::string className() const override { return kClassName; }

private:
    OneCircleWidgetIntentResponseCode code_ = OneCircleWidgetIntentResponseCode::unspecified;
};

// What a handler of OneCircleWidgetIntent answers. Only the options question
// is required; an adopter that keeps the optional operations as they are gives
// no default, no options in the older form, and an unspecified response.
class OneCircleWidgetIntentHandling : public virtual platform::ObjectProtocol {
public:
    using TypeCollectionCompletion = std::function<void(
        std::shared_ptr<platform::INObjectCollection<OneCircleWidgetType>> collection, std::optional<platform::Error> error)>;
    using TypeArrayCompletion = std::function<void(
        std::optional<std::vector<std::shared_ptr<OneCircleWidgetType>>> options, std::optional<platform::Error> error)>;
    using ResponseCompletion = std::function<void(std::shared_ptr<OneCircleWidgetIntentResponse> response)>;

    virtual void provideTypeOptionsCollectionForOneCircleWidget(const std::shared_ptr<OneCircleWidgetIntent>& intent,
                                                                const TypeCollectionCompletion& withCompletion) = 0;

    virtual void confirmOneCircleWidget(const std::shared_ptr<OneCircleWidgetIntent>& intent,
                                        const ResponseCompletion& completion);
    virtual void handleOneCircleWidget(const std::shared_ptr<OneCircleWidgetIntent>& intent,
                                       const ResponseCompletion& completion);
    virtual std::shared_ptr<OneCircleWidgetType> defaultTypeForOneCircleWidget(
        const std::shared_ptr<OneCircleWidgetIntent>& intent);
    virtual void provideTypeOptionsForOneCircleWidget(const std::shared_ptr<OneCircleWidgetIntent>& intent,
                                                      const TypeArrayCompletion& withCompletion);
};

}  // namespace vimo

#pragma once

#include "FoodListType.h"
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

// The configuration of the food widget: which food list it shows.
class FoodListTypeIntent : public platform::INIntent {
public:
    static constexpr const char* kClassName = "FoodListTypeIntent";

    static std::shared_ptr<FoodListTypeIntent> init();
    static std::shared_ptr<FoodListTypeIntent> initWithCoder(platform::Coder& coder);
    static bool supportsSecureCoding() { return true; }

    // The chosen option; nullptr when none was chosen.
    std::shared_ptr<FoodListType> type() const;
    void setType(std::shared_ptr<FoodListType> type);

    std::string className() const override { return kClassName; }
};

enum class FoodListTypeIntentResponseCode : int64_t {
    unspecified = 0,
    ready = 1,
    continueInApp = 2,
    inProgress = 3,
    success = 4,
    failure = 5,
    failureRequiringAppLaunch = 6,
};

// None for any raw value outside 0…6.
std::optional<FoodListTypeIntentResponseCode> makeFoodListTypeIntentResponseCode(int64_t rawValue);

class FoodListTypeIntentResponse : public platform::INIntentResponse {
public:
    static constexpr const char* kClassName = "FoodListTypeIntentResponse";

    static std::shared_ptr<FoodListTypeIntentResponse> init();
    static std::shared_ptr<FoodListTypeIntentResponse> initWithCode(
        FoodListTypeIntentResponseCode code, std::shared_ptr<platform::UserActivity> userActivity);
    // The code is not read from the archive: a decoded response reports 0.
    static std::shared_ptr<FoodListTypeIntentResponse> initWithCoder(platform::Coder& coder);
    static bool supportsSecureCoding() { return true; }

    FoodListTypeIntentResponseCode code() const { return code_; }
    void setCode(FoodListTypeIntentResponseCode code) { code_ = code; }

    std::string className() const override { return kClassName; }

private:
    FoodListTypeIntentResponseCode code_ = FoodListTypeIntentResponseCode::unspecified;
};

// What a handler of FoodListTypeIntent answers. Only the options question
// is required; an adopter that keeps the optional operations as they are gives
// no default, no options in the older form, and an unspecified response.
class FoodListTypeIntentHandling : public virtual platform::ObjectProtocol {
public:
    using TypeCollectionCompletion = std::function<void(
        std::shared_ptr<platform::INObjectCollection<FoodListType>> collection, std::optional<platform::Error> error)>;
    using TypeArrayCompletion = std::function<void(
        std::optional<std::vector<std::shared_ptr<FoodListType>>> options, std::optional<platform::Error> error)>;
    using ResponseCompletion = std::function<void(std::shared_ptr<FoodListTypeIntentResponse> response)>;

    virtual void provideTypeOptionsCollectionForFoodList(const std::shared_ptr<FoodListTypeIntent>& intent,
                                                                const TypeCollectionCompletion& withCompletion) = 0;

    virtual void confirmFoodList(const std::shared_ptr<FoodListTypeIntent>& intent,
                                        const ResponseCompletion& completion);
    virtual void handleFoodList(const std::shared_ptr<FoodListTypeIntent>& intent,
                                       const ResponseCompletion& completion);
    virtual std::shared_ptr<FoodListType> defaultTypeForFoodList(
        const std::shared_ptr<FoodListTypeIntent>& intent);
    virtual void provideTypeOptionsForFoodList(const std::shared_ptr<FoodListTypeIntent>& intent,
                                                      const TypeArrayCompletion& withCompletion);
};

}  // namespace vimo

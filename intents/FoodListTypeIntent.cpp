/*
 * Gives the food widget's configuration intent its constructors, typed access to its "type"
 * parameter, a response that carries a code, and the fallback answers of the handling protocol.
 * The intent keeps its value in the platform's parameter store under "type", the name
 * IntentClasses declares. Decoding registers that declaration before it reads anything.
 */
#include "FoodListTypeIntent.h"

#include "IntentClasses.h"

namespace vimo {

std::shared_ptr<FoodListTypeIntent> FoodListTypeIntent::init() { return std::make_shared<FoodListTypeIntent>(); }

std::shared_ptr<FoodListTypeIntent> FoodListTypeIntent::initWithCoder(platform::Coder& coder) {
    registerIntentClasses();  // decoding reads the parameters that the definition declares
    auto intent = init();
    // A failed decode yields nullptr rather than a partly filled intent.
    if (!intent->decode(coder)) return nullptr;
    return intent;
}

std::shared_ptr<FoodListType> FoodListTypeIntent::type() const {
    // The cast gives nullptr both when nothing is stored and when the stored value is not a
    // FoodListType.
    return std::dynamic_pointer_cast<FoodListType>(valueForParameter("type"));
}

void FoodListTypeIntent::setType(std::shared_ptr<FoodListType> type) {
    setValueForParameter("type", std::move(type));
}

std::optional<FoodListTypeIntentResponseCode> makeFoodListTypeIntentResponseCode(int64_t rawValue) {
    // Accepts exactly the seven enumerators: 4 gives success, while -1 or 7 give none.
    if (rawValue < 0 || rawValue > 6) return std::nullopt;
    return static_cast<FoodListTypeIntentResponseCode>(rawValue);
}

std::shared_ptr<FoodListTypeIntentResponse> FoodListTypeIntentResponse::init() {
    return std::make_shared<FoodListTypeIntentResponse>();
}

std::shared_ptr<FoodListTypeIntentResponse> FoodListTypeIntentResponse::initWithCode(
    FoodListTypeIntentResponseCode code, std::shared_ptr<platform::UserActivity> userActivity) {
    auto response = init();
    response->setCode(code);
    response->setUserActivity(std::move(userActivity));
    return response;
}

std::shared_ptr<FoodListTypeIntentResponse> FoodListTypeIntentResponse::initWithCoder(platform::Coder& coder) {
    auto response = init();
    // As with the intent, a failed decode gives nullptr.
    if (!response->decode(coder)) return nullptr;
    return response;
}

void FoodListTypeIntentHandling::confirmFoodList(const std::shared_ptr<FoodListTypeIntent>&,
                                                           const ResponseCompletion& completion) {
    // A fresh response carries code unspecified (0).
    completion(FoodListTypeIntentResponse::init());
}

void FoodListTypeIntentHandling::handleFoodList(const std::shared_ptr<FoodListTypeIntent>&,
                                                          const ResponseCompletion& completion) {
    completion(FoodListTypeIntentResponse::init());
}

std::shared_ptr<FoodListType> FoodListTypeIntentHandling::defaultTypeForFoodList(
    const std::shared_ptr<FoodListTypeIntent>&) {
    return nullptr;
}

void FoodListTypeIntentHandling::provideTypeOptionsForFoodList(const std::shared_ptr<FoodListTypeIntent>&,
                                                                         const TypeArrayCompletion& withCompletion) {
    // Both arguments are empty: no option list and no error.
    withCompletion(std::nullopt, std::nullopt);
}

}  // namespace vimo

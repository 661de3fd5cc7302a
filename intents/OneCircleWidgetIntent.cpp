/*
 * Gives the one-circle widget's configuration intent its constructors, typed access to its "type"
 * parameter, a response with a code, and the handling protocol's fallback answers. The "type"
 * value lives in the platform's parameter store under the name that IntentClasses declares.
 * registerIntentClasses runs before decoding so that the stored value can be read as a parameter.
 */
#include "OneCircleWidgetIntent.h"

#include "IntentClasses.h"

namespace vimo {

std::shared_ptr<OneCircleWidgetIntent> OneCircleWidgetIntent::init() { return std::make_shared<OneCircleWidgetIntent>(); }

std::shared_ptr<OneCircleWidgetIntent> OneCircleWidgetIntent::initWithCoder(platform::Coder& coder) {
    registerIntentClasses();  // decoding reads the parameters that the definition declares
    auto intent = init();
    // A failed decode yields nullptr, never a half-read intent.
    if (!intent->decode(coder)) return nullptr;
    return intent;
}

std::shared_ptr<OneCircleWidgetType> OneCircleWidgetIntent::type() const {
    // Yields nullptr when no value is stored and also when the stored value is of some other
    // class.
    return std::dynamic_pointer_cast<OneCircleWidgetType>(valueForParameter("type"));
}

void OneCircleWidgetIntent::setType(std::shared_ptr<OneCircleWidgetType> type) {
    setValueForParameter("type", std::move(type));
}

std::optional<OneCircleWidgetIntentResponseCode> makeOneCircleWidgetIntentResponseCode(int64_t rawValue) {
    // The check spans exactly the enumerators: 0 gives unspecified, 6 gives
    // failureRequiringAppLaunch, and 7 gives none.
    if (rawValue < 0 || rawValue > 6) return std::nullopt;
    return static_cast<OneCircleWidgetIntentResponseCode>(rawValue);
}

std::shared_ptr<OneCircleWidgetIntentResponse> OneCircleWidgetIntentResponse::init() {
    return std::make_shared<OneCircleWidgetIntentResponse>();
}

std::shared_ptr<OneCircleWidgetIntentResponse> OneCircleWidgetIntentResponse::initWithCode(
    OneCircleWidgetIntentResponseCode code, std::shared_ptr<platform::UserActivity> userActivity) {
    auto response = init();
    // The code is set as given, with no range check.
    response->setCode(code);
    response->setUserActivity(std::move(userActivity));
    return response;
}

std::shared_ptr<OneCircleWidgetIntentResponse> OneCircleWidgetIntentResponse::initWithCoder(platform::Coder& coder) {
    auto response = init();
    if (!response->decode(coder)) return nullptr;
    return response;
}

void OneCircleWidgetIntentHandling::confirmOneCircleWidget(const std::shared_ptr<OneCircleWidgetIntent>&,
                                                           const ResponseCompletion& completion) {
    // The response passed on reports code unspecified (0).
    completion(OneCircleWidgetIntentResponse::init());
}

void OneCircleWidgetIntentHandling::handleOneCircleWidget(const std::shared_ptr<OneCircleWidgetIntent>&,
                                                          const ResponseCompletion& completion) {
    completion(OneCircleWidgetIntentResponse::init());
}

std::shared_ptr<OneCircleWidgetType> OneCircleWidgetIntentHandling::defaultTypeForOneCircleWidget(
    const std::shared_ptr<OneCircleWidgetIntent>&) {
    // A handler that keeps this fallback makes the definition's default closure return an engaged
    // optional that holds nullptr.
    return nullptr;
}

void OneCircleWidgetIntentHandling::provideTypeOptionsForOneCircleWidget(const std::shared_ptr<OneCircleWidgetIntent>&,
                                                                         const TypeArrayCompletion& withCompletion) {
    // Gives neither an option list nor an error.
    withCompletion(std::nullopt, std::nullopt);
}

}  // namespace vimo

/*
 * Declares the option object for the one-circle widget's type parameter and the resolution result
 * that carries it. Both types are created only through static factories that return shared
 * pointers, and each reports a fixed class name through className(). allOptions builds fresh
 * objects each call. The resolution result offers typed success, disambiguation and confirmation
 * factories; the inherited untyped overloads are redeclared [[noreturn]], so callers must use the
 * typed ones.
 */
#pragma once

#include "platform/intentkit/Coder.h"
#include "platform/intentkit/INObject.h"
#include "platform/intentkit/INObjectResolutionResult.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimo {

// What the one-circle widget shows: one of "calories", "carbs", "protein",
// "fat", "water", "fasting" (the option's identifier).
class OneCircleWidgetType : public platform::INObject {
public:
    // The name className() returns for every instance; the resolution result below has a name of
    // its own.
    static constexpr const char* kClassName = "OneCircleWidgetType";

    static std::shared_ptr<OneCircleWidgetType> init();
    // The identifier may be absent, but a display string is always required; the pronunciation
    // hint defaults to none.
    static std::shared_ptr<OneCircleWidgetType> initWithIdentifier(
        std::optional<std::string> identifier, std::string displayString,
        std::optional<std::string> pronunciationHint = std::nullopt);
    static std::shared_ptr<OneCircleWidgetType> initWithCoder(platform::Coder& coder);
    // Always true, so this type declares itself restorable through initWithCoder under secure
    // decoding.
    static bool supportsSecureCoding() { return true; }

    // A new list of the six options in their fixed order, with display strings
    // in the user's language.
    static std::vector<std::shared_ptr<OneCircleWidgetType>> allOptions();

    std::string className() const override { return kClassName; }
};

class OneCircleWidgetTypeResolutionResult : public platform::INObjectResolutionResult {
public:
    static constexpr const char* kClassName = "OneCircleWidgetTypeResolutionResult";

    static std::shared_ptr<OneCircleWidgetTypeResolutionResult> init();
    // Typed factories: each accepts only OneCircleWidgetType values, so a result built here can
    // hold nothing but widget types.
    static std::shared_ptr<OneCircleWidgetTypeResolutionResult> successWithResolvedOneCircleWidgetType(
        std::shared_ptr<OneCircleWidgetType> resolvedOneCircleWidgetType);
    // The candidates are taken by const reference, so the caller's vector is left as it was.
    static std::shared_ptr<OneCircleWidgetTypeResolutionResult> disambiguationWithOneCircleWidgetTypesToDisambiguate(
        const std::vector<std::shared_ptr<OneCircleWidgetType>>& oneCircleWidgetTypesToDisambiguate);
    static std::shared_ptr<OneCircleWidgetTypeResolutionResult> confirmationRequiredWithOneCircleWidgetTypeToConfirm(
        std::shared_ptr<OneCircleWidgetType> oneCircleWidgetTypeToConfirm);

    // Only typed results exist for this parameter: these stop the process.
    [[noreturn]] static std::shared_ptr<OneCircleWidgetTypeResolutionResult> successWithResolvedObject(
        std::shared_ptr<platform::INObject> resolvedObject);
    [[noreturn]] static std::shared_ptr<OneCircleWidgetTypeResolutionResult> disambiguationWithObjectsToDisambiguate(
        std::vector<std::shared_ptr<platform::INObject>> objectsToDisambiguate);
    [[noreturn]] static std::shared_ptr<OneCircleWidgetTypeResolutionResult> confirmationRequiredWithObjectToConfirm(
        std::shared_ptr<platform::INObject> objectToConfirm);

    std::string className() const override { return kClassName; }
};

}  // namespace vimo

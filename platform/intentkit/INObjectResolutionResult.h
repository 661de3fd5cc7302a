#pragma once

#include "INObject.h"

#include <memory>
#include <vector>

namespace platform {

// The answer to "which value did the user mean?" for a custom-object parameter.
class INObjectResolutionResult : public Object {
public:
    static constexpr const char* kClassName = "INObjectResolutionResult";

    enum class Kind { success, disambiguation, confirmationRequired, needsValue, notRequired, unsupported };

    static std::shared_ptr<INObjectResolutionResult> init() { return make<INObjectResolutionResult>(Kind::needsValue, {}); }
    static std::shared_ptr<INObjectResolutionResult> successWithResolvedObject(std::shared_ptr<INObject> resolvedObject) {
        return makeSuccess<INObjectResolutionResult>(std::move(resolvedObject));
    }
    static std::shared_ptr<INObjectResolutionResult> disambiguationWithObjectsToDisambiguate(
        std::vector<std::shared_ptr<INObject>> objectsToDisambiguate) {
        return makeDisambiguation<INObjectResolutionResult>(std::move(objectsToDisambiguate));
    }
    // The object to confirm may be absent.
    static std::shared_ptr<INObjectResolutionResult> confirmationRequiredWithObjectToConfirm(
        std::shared_ptr<INObject> objectToConfirm) {
        return makeConfirmationRequired<INObjectResolutionResult>(std::move(objectToConfirm));
    }
    static std::shared_ptr<INObjectResolutionResult> needsValue() { return make<INObjectResolutionResult>(Kind::needsValue, {}); }
    static std::shared_ptr<INObjectResolutionResult> notRequired() { return make<INObjectResolutionResult>(Kind::notRequired, {}); }
    static std::shared_ptr<INObjectResolutionResult> unsupported() { return make<INObjectResolutionResult>(Kind::unsupported, {}); }

    Kind kind() const { return kind_; }
    // The resolved object (success), the object to confirm, or nullptr.
    std::shared_ptr<INObject> resolvedObject() const {
        return kind_ == Kind::disambiguation || objects_.empty() ? nullptr : objects_.front();
    }
    // The objects to choose from (disambiguation); empty otherwise.
    std::vector<std::shared_ptr<INObject>> objectsToDisambiguate() const {
        return kind_ == Kind::disambiguation ? objects_ : std::vector<std::shared_ptr<INObject>>{};
    }

    std::string className() const override { return kClassName; }

protected:
    // Typed subclasses build their results through these, so that the result is
    // an object of the subclass, as the base operations give on the phone.
    template <class R>
    static std::shared_ptr<R> make(Kind kind, std::vector<std::shared_ptr<INObject>> objects) {
        auto result = std::make_shared<R>();
        result->kind_ = kind;
        result->objects_ = std::move(objects);
        return result;
    }
    template <class R>
    static std::shared_ptr<R> makeSuccess(std::shared_ptr<INObject> resolvedObject) {
        return make<R>(Kind::success, {std::move(resolvedObject)});
    }
    template <class R>
    static std::shared_ptr<R> makeDisambiguation(std::vector<std::shared_ptr<INObject>> objects) {
        return make<R>(Kind::disambiguation, std::move(objects));
    }
    template <class R>
    static std::shared_ptr<R> makeConfirmationRequired(std::shared_ptr<INObject> objectToConfirm) {
        return make<R>(Kind::confirmationRequired, {std::move(objectToConfirm)});
    }

private:
    Kind kind_ = Kind::needsValue;
    std::vector<std::shared_ptr<INObject>> objects_;
};

}  // namespace platform

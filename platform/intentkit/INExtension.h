#pragma once

#include "INIntent.h"
#include "Object.h"

#include <memory>

namespace platform {

// Answers which object handles an intent.
class INIntentHandlerProviding : public virtual ObjectProtocol {
public:
    // Nullptr when no object handles the intent.
    virtual std::shared_ptr<Object> handlerForIntent(const std::shared_ptr<INIntent>& intent) = 0;
};

// The principal class of an intents extension; the runtime creates one and
// asks it for the handler of each intent.
class INExtension : public Object, public INIntentHandlerProviding {
public:
    static constexpr const char* kClassName = "INExtension";

    static std::shared_ptr<INExtension> init() { return std::make_shared<INExtension>(); }

    // The base class handles nothing.
    std::shared_ptr<Object> handlerForIntent(const std::shared_ptr<INIntent>&) override { return nullptr; }
    std::string className() const override { return kClassName; }
};

}  // namespace platform

#pragma once

#include "Coder.h"
#include "Object.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// A custom value of an intent parameter: what a configuration stores
// (the identifier) and what the user sees (the display string).
class INObject : public Object, public SecureCoding {
public:
    static constexpr const char* kClassName = "INObject";

    // An empty object; the factories below are the way to make a useful one.
    INObject() = default;

    static std::shared_ptr<INObject> init();
    static std::shared_ptr<INObject> initWithIdentifier(std::optional<std::string> identifier, std::string displayString,
                                                        std::optional<std::string> pronunciationHint = std::nullopt);
    // Nullptr when the archive holds a field of the wrong type or no display string.
    static std::shared_ptr<INObject> initWithCoder(Coder& coder);
    static bool supportsSecureCoding() { return true; }

    const std::optional<std::string>& identifier() const { return identifier_; }
    const std::string& displayString() const { return displayString_; }
    const std::optional<std::string>& pronunciationHint() const { return pronunciationHint_; }

    std::string className() const override { return kClassName; }
    std::string description() const override;
    void encodeWithCoder(Coder& coder) const override;

protected:
    // The base initialisation and decoding, for the factories of subclasses.
    void initialize(std::optional<std::string> identifier, std::string displayString,
                    std::optional<std::string> pronunciationHint);
    bool decode(Coder& coder);

    template <class T>
    static std::shared_ptr<T> make(std::optional<std::string> identifier, std::string displayString,
                                   std::optional<std::string> pronunciationHint) {
        std::shared_ptr<T> object(new T());
        object->initialize(std::move(identifier), std::move(displayString), std::move(pronunciationHint));
        return object;
    }
    template <class T>
    static std::shared_ptr<T> makeDecoded(Coder& coder) {
        std::shared_ptr<T> object(new T());
        if (!object->decode(coder)) return nullptr;
        return object;
    }

private:
    std::optional<std::string> identifier_;
    std::string displayString_;
    std::optional<std::string> pronunciationHint_;
};

}  // namespace platform

#pragma once

#include "Coder.h"
#include "Object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The base of every intent. Its parameters live in a store by name, so that
// the generated properties of an intent need no storage of their own.
class INIntent : public Object, public SecureCoding {
public:
    static constexpr const char* kClassName = "INIntent";

    static std::shared_ptr<INIntent> init() { return std::make_shared<INIntent>(); }
    static std::shared_ptr<INIntent> initWithCoder(Coder& coder);
    static bool supportsSecureCoding() { return true; }

    // Nullptr when the parameter has no value.
    std::shared_ptr<Object> valueForParameter(const std::string& name) const;
    // Nullptr removes the value.
    void setValueForParameter(const std::string& name, std::shared_ptr<Object> value);
    // The names of the parameters that hold a value, sorted.
    std::vector<std::string> parameterNames() const;

    std::string className() const override { return kClassName; }
    void encodeWithCoder(Coder& coder) const override;

protected:
    // The base decoding, for the factories of subclasses. Only the parameters
    // that the intent's definition declares are read, each as its declared
    // class; one that does not decode stays without a value.
    bool decode(Coder& coder);

private:
    std::map<std::string, std::shared_ptr<Object>> parameters_;
};

}  // namespace platform

#pragma once

#include "Coder.h"
#include "Object.h"
#include "UserActivity.h"

#include <memory>

namespace platform {

// The base of every intent's response: it carries the user activity that the
// host app continues. The response code belongs to each intent's own response.
class INIntentResponse : public Object, public SecureCoding {
public:
    static constexpr const char* kClassName = "INIntentResponse";

    static std::shared_ptr<INIntentResponse> init() { return std::make_shared<INIntentResponse>(); }
    static std::shared_ptr<INIntentResponse> initWithCoder(Coder& coder);
    static bool supportsSecureCoding() { return true; }

    const std::shared_ptr<UserActivity>& userActivity() const { return userActivity_; }
    void setUserActivity(std::shared_ptr<UserActivity> userActivity) { userActivity_ = std::move(userActivity); }

    std::string className() const override { return kClassName; }
    void encodeWithCoder(Coder& coder) const override;

protected:
    // The base decoding, for the factories of subclasses: false when the
    // archive is no response archive.
    bool decode(Coder& coder);

private:
    std::shared_ptr<UserActivity> userActivity_;
};

}  // namespace platform

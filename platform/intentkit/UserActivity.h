#pragma once

#include "Coder.h"
#include "Object.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// What the user was doing, handed back with an intent response so that the
// host app can continue it.
class UserActivity : public Object, public SecureCoding {
public:
    static constexpr const char* kClassName = "NSUserActivity";

    static std::shared_ptr<UserActivity> init() { return initWithActivityType(""); }
    static std::shared_ptr<UserActivity> initWithActivityType(std::string activityType);
    static std::shared_ptr<UserActivity> initWithCoder(Coder& coder);
    static bool supportsSecureCoding() { return true; }

    const std::string& activityType() const { return activityType_; }
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }

    std::string className() const override { return kClassName; }
    void encodeWithCoder(Coder& coder) const override;

private:
    std::string activityType_;
    std::optional<std::string> title_;
};

}  // namespace platform

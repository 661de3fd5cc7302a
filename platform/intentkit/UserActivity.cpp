/*
 * Builds user activities and moves them through a Coder, where the activity type is required and
 * the title may be absent.
 */
#include "UserActivity.h"

namespace platform {

std::shared_ptr<UserActivity> UserActivity::initWithActivityType(std::string activityType) {
    auto activity = std::make_shared<UserActivity>();
    activity->activityType_ = std::move(activityType);
    return activity;
}

std::shared_ptr<UserActivity> UserActivity::initWithCoder(Coder& coder) {
    auto activityType = coder.decodeString("activityType");
    auto title = coder.decodeString("title");
    // Both keys are decoded before the check, so one failed() test covers either read; a missing
    // type yields nullptr, while a missing title stays empty.
    if (coder.failed() || !activityType) return nullptr;
    auto activity = initWithActivityType(std::move(*activityType));
    activity->title_ = std::move(title);
    return activity;
}

void UserActivity::encodeWithCoder(Coder& coder) const {
    coder.encodeString("activityType", activityType_);
    coder.encodeString("title", title_);
}

}  // namespace platform

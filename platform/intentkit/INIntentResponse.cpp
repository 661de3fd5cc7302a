/*
 * Reads and writes the user activity of a response, the only field of the base archive.
 */
#include "INIntentResponse.h"

namespace platform {

std::shared_ptr<INIntentResponse> INIntentResponse::initWithCoder(Coder& coder) {
    auto response = init();
    if (!response->decode(coder)) return nullptr;
    return response;
}

bool INIntentResponse::decode(Coder& coder) {
    if (!coder.archive().is_object()) return false;
    // A missing, null or refused activity leaves nullptr without failing the response.
    userActivity_ = coder.decodeObjectOfClass<UserActivity>("userActivity");
    return !coder.failed();
}

void INIntentResponse::encodeWithCoder(Coder& coder) const { coder.encodeObject("userActivity", userActivity_); }

}  // namespace platform

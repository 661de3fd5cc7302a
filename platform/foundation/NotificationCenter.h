#pragma once

#include "Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Notification {
    std::string name;
    std::shared_ptr<void> object;  // the sender, when it gave one
    std::optional<Dictionary> userInfo;
};

// Posts notifications by name to the observers of that name. Delivery is
// synchronous, on the posting thread, in the order the observers were added.
// Every operation may be called from any thread, also from inside an observer.
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;
    struct ObserverToken {
        uint64_t id = 0;
        friend bool operator==(ObserverToken, ObserverToken) = default;
    };

    static std::shared_ptr<NotificationCenter> defaultCenter();

    void postNotificationName(const std::string& name, std::shared_ptr<void> object = nullptr,
                              std::optional<Dictionary> userInfo = std::nullopt);
    void post(const std::string& name, std::optional<Dictionary> userInfo = std::nullopt) {
        postNotificationName(name, nullptr, std::move(userInfo));
    }

    // An empty name observes every notification.
    ObserverToken addObserver(const std::string& name, Callback callback);
    // Posts that start later, and posts under way that have not reached the
    // observer yet, skip it.
    void removeObserver(ObserverToken token);

private:
    struct Observer;

    std::mutex mutex_;
    uint64_t nextId_ = 1;
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace platform

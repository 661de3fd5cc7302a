/*
 * Keeps observers as shared records in a vector under one mutex. A post copies the matching
 * records while holding the lock, then calls them without it. Removal marks a record inactive
 * before erasing it, so a post that already holds a copy skips the record.
 */
#include "NotificationCenter.h"

#include <algorithm>
#include <atomic>

namespace platform {

struct NotificationCenter::Observer {
    uint64_t id;
    std::string name;
    Callback callback;
    // Atomic because removal writes it under the lock while a post reads it without the lock.
    std::atomic<bool> active{true};
};

std::shared_ptr<NotificationCenter> NotificationCenter::defaultCenter() {
    // One center is shared by the whole process; the static local is initialised once,
    // thread-safely.
    static const auto center = std::make_shared<NotificationCenter>();
    return center;
}

void NotificationCenter::postNotificationName(const std::string& name, std::shared_ptr<void> object,
                                              std::optional<Dictionary> userInfo) {
    Notification notification{name, std::move(object), std::move(userInfo)};
    // Observers run outside the lock so that they may post, add or remove.
    std::vector<std::shared_ptr<Observer>> matching;
    {
        std::lock_guard lock(mutex_);
        for (const auto& observer : observers_) {
            // An observer with an empty name receives every notification.
            if (observer->name.empty() || observer->name == name) matching.push_back(observer);
        }
    }
    for (const auto& observer : matching) {
        if (observer->active) observer->callback(notification);
    }
}

NotificationCenter::ObserverToken NotificationCenter::addObserver(const std::string& name, Callback callback) {
    auto observer = std::make_shared<Observer>();
    observer->name = name;
    observer->callback = std::move(callback);
    std::lock_guard lock(mutex_);
    // Ids start at 1, so a default-constructed token with id 0 matches no observer.
    observer->id = nextId_++;
    observers_.push_back(observer);
    return ObserverToken{observer->id};
}

void NotificationCenter::removeObserver(ObserverToken token) {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(observers_.begin(), observers_.end(), [&](const auto& o) { return o->id == token.id; });
    // An unknown or already removed token does nothing.
    if (it == observers_.end()) return;
    (*it)->active = false;
    observers_.erase(it);
}

}  // namespace platform

/*
 * Each subscription is a Subscriber held in the publisher's shared State. The Cancellable's
 * closure keeps only weak pointers to both, so cancelling after either is gone does nothing. send
 * copies the subscriber list under the mutex and calls each callback outside it. Just before each
 * call it checks the active flag again under the lock.
 */
#include "ObservableObject.h"

#include <mutex>
#include <vector>

namespace platform {

Cancellable& Cancellable::operator=(Cancellable&& other) noexcept {
    if (this != &other) {
        // The current subscription is cancelled before the other one is taken over, so it does not
        // outlive the assignment.
        cancel();
        cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
}

void Cancellable::cancel() {
    // The closure is taken out before it runs, so a second or re-entrant cancel finds nothing to
    // call.
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
}

namespace {

struct Subscriber {
    ObservableObjectPublisher::Callback callback;
    bool active = true;  // guarded by the state's mutex
};

}  // namespace

struct ObservableObjectPublisher::State {
    std::mutex mutex;
    std::vector<std::shared_ptr<Subscriber>> subscribers;
};

ObservableObjectPublisher::ObservableObjectPublisher() : state_(std::make_shared<State>()) {}

Cancellable ObservableObjectPublisher::sink(Callback receiveValue) {
    auto subscriber = std::make_shared<Subscriber>(Subscriber{std::move(receiveValue)});
    {
        std::lock_guard lock(state_->mutex);
        state_->subscribers.push_back(subscriber);
    }
    return Cancellable([weakState = std::weak_ptr<State>(state_), weakSubscriber = std::weak_ptr<Subscriber>(subscriber)] {
        auto state = weakState.lock();
        auto subscriber = weakSubscriber.lock();
        if (!state || !subscriber) return;
        std::lock_guard lock(state->mutex);
        // Cleared under the mutex, so a send that copied the list before this cancel still skips
        // the subscriber.
        subscriber->active = false;
        std::erase(state->subscribers, subscriber);
    });
}

void ObservableObjectPublisher::send() const {
    std::vector<std::shared_ptr<Subscriber>> subscribers;
    {
        std::lock_guard lock(state_->mutex);
        subscribers = state_->subscribers;
    }
    // Called outside the lock, so that a callback may subscribe or cancel.
    for (const auto& subscriber : subscribers) {
        {
            std::lock_guard lock(state_->mutex);
            // A subscriber cancelled by an earlier callback in this same send is skipped here.
            if (!subscriber->active) continue;
        }
        if (subscriber->callback) subscriber->callback();
    }
}

}  // namespace platform

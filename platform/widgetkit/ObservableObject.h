#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace platform {

// Ends a subscription when cancelled or destroyed, as the phone's
// AnyCancellable does: keep it for as long as the callback should run.
class Cancellable {
public:
    Cancellable() = default;
    explicit Cancellable(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~Cancellable() { cancel(); }
    Cancellable(Cancellable&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Cancellable& operator=(Cancellable&& other) noexcept;
    Cancellable(const Cancellable&) = delete;
    Cancellable& operator=(const Cancellable&) = delete;

    // Idempotent.
    void cancel();

private:
    std::function<void()> cancel_;
};

// Tells subscribers that an object is about to change. It carries no value:
// a subscriber that wants the new state reads it later.
class ObservableObjectPublisher {
public:
    using Callback = std::function<void()>;

    ObservableObjectPublisher();

    // The callback runs on the thread that sends, once per send, until the
    // token is cancelled or destroyed. A token may outlive the publisher.
    [[nodiscard]] Cancellable sink(Callback receiveValue);
    // Calls every subscriber in the order they subscribed. A subscriber may
    // cancel itself or others from inside its callback; a cancelled one is
    // not called again.
    void send() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// An object whose published fields announce their changes through one
// publisher. Not copyable: the fields hold on to their owner's publisher.
class ObservableObject {
public:
    virtual ~ObservableObject() = default;
    ObservableObject(const ObservableObject&) = delete;
    ObservableObject& operator=(const ObservableObject&) = delete;

    ObservableObjectPublisher& objectWillChange() { return objectWillChange_; }

protected:
    ObservableObject() = default;

private:
    ObservableObjectPublisher objectWillChange_;
};

}  // namespace platform

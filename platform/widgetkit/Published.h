#pragma once

#include "ObservableObject.h"

#include <utility>

namespace platform {

// A field of an observable object that announces every assignment through its
// owner's change publisher before the value changes, so that a subscriber
// still reads the old value from inside its callback. Equal values are
// announced too. Declare it as a member initialised with its owner:
//
//   Published<std::string> title_{*this};
template <class T>
class Published {
public:
    explicit Published(ObservableObject& owner, T initial = T{})
        : publisher_(&owner.objectWillChange()), value_(std::move(initial)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& get() const { return value_; }
    void set(T value) {
        publisher_->send();
        value_ = std::move(value);
    }

private:
    ObservableObjectPublisher* publisher_;
    T value_;
};

}  // namespace platform

#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace platform {

// Process-wide caches and singletons keep what their first caller made until
// the process ends, which on the phone is soon: every request may run in a
// fresh process. A test process runs many cases one after another, so each
// cache registers how to forget its state, and the test runner resets them all
// before every case: each case then starts as a new process would.
class ProcessState {
public:
    // Returns true, so that a cache can register where it is first made:
    //   static const bool registered = ProcessState::onReset([] { cache().clear(); });
    static bool onReset(std::function<void()> reset);
    // Runs every registered reset, latest first. Nothing may use the caches meanwhile.
    static void reset();
};

// A process-wide object made by its first caller, once, and kept for the rest
// of the process. Declare it never freed, so that work still under way at
// exit finds it:
//   static auto* shared = new SharedInstance<Settings>;
//   return shared->get([] { return Settings::init(); });
template <class T>
class SharedInstance {
public:
    SharedInstance() {
        ProcessState::onReset([this] {
            std::lock_guard lock(mutex_);
            instance_.reset();
        });
    }
    SharedInstance(const SharedInstance&) = delete;
    SharedInstance& operator=(const SharedInstance&) = delete;

    template <class Make>
    std::shared_ptr<T> get(Make&& make) {
        std::lock_guard lock(mutex_);
        if (!instance_) instance_ = make();
        return instance_;
    }

private:
    std::mutex mutex_;
    std::shared_ptr<T> instance_;
};

}  // namespace platform

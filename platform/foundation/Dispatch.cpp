#include "Dispatch.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

bool isMainThread() { return static_cast<pid_t>(syscall(SYS_gettid)) == getpid(); }

void Semaphore::signal() {
    {
        std::lock_guard lock(mutex_);
        ++value_;
    }
    cv_.notify_one();
}

void Semaphore::wait() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return value_ > 0; });
    --value_;
}

bool Semaphore::waitFor(std::chrono::duration<double> timeout) {
    std::unique_lock lock(mutex_);
    if (!cv_.wait_for(lock, timeout, [&] { return value_ > 0; })) return false;
    --value_;
    return true;
}

SerialQueue::SerialQueue(std::string label) : label_(std::move(label)), worker_([this] { run(); }) {}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SerialQueue::async(std::function<void()> block) {
    {
        std::lock_guard lock(mutex_);
        blocks_.push_back(std::move(block));
    }
    cv_.notify_all();
}

void SerialQueue::sync(const std::function<void()>& block) {
    if (isCurrent()) {
        block();
        return;
    }
    Semaphore done;
    async([&] {
        block();
        done.signal();
    });
    done.wait();
}

void SerialQueue::run() {
    for (;;) {
        std::function<void()> block;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [&] { return stopping_ || !blocks_.empty(); });
            if (blocks_.empty()) return;
            block = std::move(blocks_.front());
            blocks_.pop_front();
        }
        block();
    }
}

}  // namespace platform

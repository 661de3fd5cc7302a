#include "Dispatch.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <vector>

namespace platform {

namespace {

struct DetachedThreads {
    std::mutex mutex;
    std::condition_variable allEnded;
    uint64_t started = 0;
    std::map<uint64_t, std::thread> running;
    std::vector<std::thread> ended;  // not yet joined

    // Called with the mutex held. An ended thread has let go of the mutex
    // before it returns, so joining it here cannot wait for this holder.
    void joinEnded() {
        for (auto& thread : ended) thread.join();
        ended.clear();
    }
};

// Never freed: a thread may still end while the process exits.
DetachedThreads& detachedThreads() {
    static auto* threads = new DetachedThreads;
    return *threads;
}

}  // namespace

void detachThread(std::function<void()> work) {
    auto& threads = detachedThreads();
    std::lock_guard lock(threads.mutex);
    threads.joinEnded();  // so that threads nobody waits for do not pile up
    const uint64_t id = threads.started++;
    // The new thread takes the mutex before it counts as ended, so it is
    // listed as running before it can end.
    threads.running.emplace(id, std::thread([id, work = std::move(work)]() mutable {
        work();
        // What the work holds goes while its thread still counts as running:
        // a destructor that starts another such thread must not find this
        // one among those ended, to be joined.
        work = nullptr;
        auto& threads = detachedThreads();
        std::lock_guard lock(threads.mutex);
        auto node = threads.running.extract(id);
        threads.ended.push_back(std::move(node.mapped()));
        if (threads.running.empty()) threads.allEnded.notify_all();
    }));
}

void waitForDetachedThreads() {
    auto& threads = detachedThreads();
    std::unique_lock lock(threads.mutex);
    threads.allEnded.wait(lock, [&] { return threads.running.empty(); });
    threads.joinEnded();
}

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

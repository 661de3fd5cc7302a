#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// Once-only initialisation, as the phone's dispatch_once.
using OnceFlag = std::once_flag;
template <class F>
void dispatchOnce(OnceFlag& flag, F&& f) {
    std::call_once(flag, std::forward<F>(f));
}

// True on the process's first thread, which plays the phone's main thread.
bool isMainThread();

// A counting semaphore with a timed wait.
class Semaphore {
public:
    explicit Semaphore(long value = 0) : value_(value) {}
    void signal();
    void wait();
    // True when signalled before the time-out ran out.
    bool waitFor(std::chrono::duration<double> timeout);

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    long value_;
};

// A serial queue: one worker thread runs the blocks in order.
class SerialQueue {
public:
    explicit SerialQueue(std::string label = {});
    ~SerialQueue();  // drains the queue, then joins the worker
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(std::function<void()> block);
    // Runs the block on the queue and waits for it; runs inline when called from the queue itself.
    void sync(const std::function<void()>& block);
    bool isCurrent() const { return std::this_thread::get_id() == worker_.get_id(); }
    const std::string& label() const { return label_; }

private:
    void run();

    std::string label_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> blocks_;
    bool stopping_ = false;
    std::thread worker_;
};

// Runs the work on a thread of its own that nobody joins in the normal
// course, as a detached thread. The process still knows of it:
// waitForDetachedThreads() returns once every such thread started so far (and
// any they start) has ended, what its work held let go, so that a caller can
// remove a store's folder, or look at the process's memory, with nothing
// under way. Never call it from such a thread: it would wait for itself.
void detachThread(std::function<void()> work);
void waitForDetachedThreads();

}  // namespace platform

/*
 * Gives the process one widget centre whose questions are answered on its own serial queue, from a
 * backend that tests can swap for all centres at once.
 */
#include "WidgetCenter.h"

#include "WidgetHostFileBackend.h"

#include <mutex>

namespace platform {
namespace {

std::mutex gBackendMutex;
// Set only through setBackendForTesting and read under gBackendMutex, because callers on any
// thread may reach it.
std::shared_ptr<WidgetCenterBackend> gBackendForTesting;

}  // namespace

WidgetCenter::WidgetCenter() : queue_("widget-center") {}

std::shared_ptr<WidgetCenter> WidgetCenter::shared() {
    // Never freed, so that an answer still under way at exit finds its queue.
    static OnceFlag once;
    static std::shared_ptr<WidgetCenter>* center = nullptr;
    dispatchOnce(once, [] { center = new std::shared_ptr<WidgetCenter>(new WidgetCenter()); });
    return *center;
}

void WidgetCenter::setBackendForTesting(std::shared_ptr<WidgetCenterBackend> backend) {
    std::lock_guard lock(gBackendMutex);
    gBackendForTesting = std::move(backend);
}

std::shared_ptr<WidgetCenterBackend> WidgetCenter::backend() {
    {
        std::lock_guard lock(gBackendMutex);
        if (gBackendForTesting) return gBackendForTesting;
    }
    // Without an override, every call shares one file backend, made on first use.
    static const auto files = std::make_shared<WidgetHostFileBackend>();
    return files;
}

void WidgetCenter::reloadAllTimelines() { backend()->reloadAllTimelines(); }

void WidgetCenter::getCurrentConfigurations(CurrentConfigurationsCompletion completion) {
    // The backend is taken at the time of the call, so a later override does not reach a question
    // already queued.
    queue_.async([completion = std::move(completion), source = backend()] {
        CurrentConfigurationsResult result = source->currentConfigurations();
        if (completion) completion(result);
    });
}

}  // namespace platform

#include "RequestScope.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<uint64_t> lastRequest{0};
std::atomic<uint64_t> currentRequest{0};

}  // namespace

RequestScope::RequestScope() : outer_(currentRequest.load()) { currentRequest = ++lastRequest; }

RequestScope::~RequestScope() { currentRequest = outer_; }

uint64_t RequestScope::current() { return currentRequest.load(); }

}  // namespace platform

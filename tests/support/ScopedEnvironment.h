#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace vimo::test {

// Sets (or with nullopt unsets) an environment variable for a scope and puts
// the previous value back after it.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) saved_ = old;
        apply(value);
    }
    // nullptr unsets.
    ScopedEnvironment(std::string name, const char* value)
        : ScopedEnvironment(std::move(name), value ? std::optional<std::string>(value) : std::nullopt) {}
    ~ScopedEnvironment() { apply(saved_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void apply(const std::optional<std::string>& value) {
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace vimo::test

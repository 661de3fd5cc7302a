#pragma once

#include <string>

namespace vimo {

// The host app's recipe object that a meal record may come from. These
// programs never make one; a meal record only keeps, logs and copies it.
class Recipe {
public:
    virtual ~Recipe() = default;
    // What the system log prints for it.
    virtual std::string description() const { return "<Recipe>"; }
};

}  // namespace vimo

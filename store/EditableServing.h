#pragma once

#include "platform/foundation/Value.h"

#include <string>

namespace vimo {

// The host app's editable serving, which a serving record can be made from
// (VimoServingPresentable::initWithEditServing). It answers each value under
// the name of the serving record's property, as the phone's key-value access
// does, except potassium, which it keeps as "potassum". A key it lacks
// answers null.
class EditableServing {
public:
    virtual ~EditableServing() = default;
    virtual platform::Value valueForKey(const std::string& key) const = 0;
};

}  // namespace vimo

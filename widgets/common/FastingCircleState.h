#pragma once

namespace vimo {

// What the fasting ring and line show: nothing, a fast, or the feeding window after one.
enum class FastingCircleState { none, fasting, feeding };

}  // namespace vimo

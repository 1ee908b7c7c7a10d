#pragma once

#include <limits>

namespace platform {

// A stored counter one further, held at its largest value rather than wrapping to a negative
// one, which would read as a count that never began.
constexpr int OneMore(int count) {
    return count < std::numeric_limits<int>::max() ? count + 1 : count;
}

}  // namespace platform

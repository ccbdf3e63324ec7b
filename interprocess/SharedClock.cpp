#include "interprocess/SharedClock.h"

#include <chrono>
#include <limits>

namespace telk::interprocess {

Stamp Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t Age(Stamp stamp, Stamp now) {
    using Limits = std::numeric_limits<std::int64_t>;
    std::int64_t age = 0;
    if (__builtin_sub_overflow(now, stamp, &age)) {
        return stamp < 0 ? Limits::max() : Limits::min();
    }
    return age;
}

}  // namespace telk::interprocess

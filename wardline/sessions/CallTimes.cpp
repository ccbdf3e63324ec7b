/*
 * Works out a call's start by subtracting its duration from its end, and formats both as UTC text.
 */
#include "wardline/sessions/CallTimes.h"

#include <array>
#include <ctime>

namespace wardline {
namespace {

std::string TimeText(std::chrono::system_clock::time_point time) {
    const auto seconds = std::chrono::system_clock::to_time_t(time);
    std::tm fields{};
    std::array<char, 64> text{};
    // The _r forms write to local storage, so threads can call this at once; a time that cannot be
    // converted gives an empty string.
    if (!gmtime_r(&seconds, &fields) || !asctime_r(&fields, text.data())) {
        return {};
    }
    return text.data();
}

}  // namespace

std::pair<std::string, std::string> GetStartAndEndTime(std::chrono::system_clock::time_point endTime,
                                                       std::chrono::milliseconds duration) {
    return {TimeText(endTime - duration), TimeText(endTime)};
}

}  // namespace wardline

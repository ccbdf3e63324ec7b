#pragma once

#include <chrono>
#include <string>
#include <utility>

namespace wardline {

// When a call started and when it ended: in UTC, as asctime() writes a time, with the line feed.
std::pair<std::string, std::string> GetStartAndEndTime(std::chrono::system_clock::time_point endTime,
                                                       std::chrono::milliseconds duration);

}  // namespace wardline

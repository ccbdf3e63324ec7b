#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include <sys/types.h>

namespace telk::test {

// Whether the thread of the process sleeps in the kernel, as one that waits on a lock or a condition does.
inline bool IsAsleep(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    const std::string text{std::istreambuf_iterator<char>(stat), {}};
    const std::size_t nameEnd = text.rfind(')');  // The state follows the name, which may hold anything.
    return nameEnd != std::string::npos && text.compare(nameEnd, 3, ") S") == 0;
}

}  // namespace telk::test

#pragma once

#include <chrono>
#include <thread>

namespace telk::test {

// Far beyond what any condition needs on a loaded machine under a sanitizer; only a failing test waits this long.
constexpr auto kPatience = std::chrono::seconds(30);

// Waits until the condition holds, and says whether it did.
template <typename Condition>
[[nodiscard]] bool Eventually(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace telk::test

#pragma once

#include <chrono>
#include <iostream>
#include <mutex>
#include <string>

namespace telk::example {

// Prints whole lines, each led by the milliseconds since the start. Any thread may call it.
class Console {
public:
    void Print(const std::string& line) { Write(std::cout, line); }
    void PrintToError(const std::string& line) { Write(std::cerr, line); }

private:
    void Write(std::ostream& stream, const std::string& line) {
        const std::lock_guard lock(m_mutex);
        const auto elapsed = (std::chrono::steady_clock::now() - m_start) / std::chrono::milliseconds(1);
        stream << std::to_string(elapsed) + ' ' + line + '\n' << std::flush;
    }

    const std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::mutex m_mutex;
};

}  // namespace telk::example

#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Wait.h"

namespace telk::test {

// What happened, a line per event, in order. Any thread may write and read.
class Journal {
public:
    using Lines = std::vector<std::string>;

    void Add(std::string line) {
        const std::lock_guard lock(m_mutex);
        m_lines.push_back(std::move(line));
    }

    Lines All() const {
        const std::lock_guard lock(m_mutex);
        return m_lines;
    }

    // Returns the lines so far and starts afresh.
    Lines Take() {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_lines, {});
    }

    // How many lines contain the text.
    size_t Count(std::string_view text) const {
        const std::lock_guard lock(m_mutex);
        return std::count_if(m_lines.begin(), m_lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    bool Has(std::string_view text) const { return Count(text) > 0; }

    // Waits until that many lines contain the text; a failure shows what was written instead.
    testing::AssertionResult WaitFor(std::string_view text, size_t times = 1) const {
        if (Eventually([&] { return Count(text) >= times; })) {
            return testing::AssertionSuccess();
        }
        auto failure = testing::AssertionFailure() << "expected " << times << " of \"" << text << "\" in:";
        for (const auto& line : All()) {
            failure << "\n  " << line;
        }
        return failure;
    }

private:
    mutable std::mutex m_mutex;
    Lines m_lines;  // Guarded by m_mutex.
};

}  // namespace telk::test

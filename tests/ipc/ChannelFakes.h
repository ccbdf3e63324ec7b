#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ipc/ISecureIPCTaskExecutor.h"
#include "ipc/SecureIPCLogger.h"
#include "tests/support/RecordingHost.h"

namespace telk::test {

using namespace telk_sdk::internal::secure_ipc;

// Keeps the channel's lines as the host would get them.
struct ChannelLog : RecordingLogger {
    // The Error lines so far; forgets all lines.
    Lines TakeErrors() {
        auto lines = Take();
        std::erase_if(lines, [](const std::string& line) { return !line.starts_with("Error: "); });
        return lines;
    }

    CSecureIPCLogger adapter{*this};
};

// Keeps the tasks until the test runs them.
class HeldTasks : public ISecureIPCTaskExecutor {
public:
    void AddTask(const std::function<void()>& task) override {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(task);
    }

    // Waits until there are that many, and hands all over.
    std::vector<std::function<void()>> Take(size_t count) {
        EXPECT_TRUE(Eventually([&] {
            const std::lock_guard lock(m_mutex);
            return m_tasks.size() >= count;
        }));
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_tasks, {});
    }

    void Run(size_t count) {
        for (const auto& task : Take(count)) {
            task();
        }
    }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_tasks;  // Guarded by m_mutex.
};

}  // namespace telk::test

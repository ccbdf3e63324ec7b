#pragma once

#include <functional>

namespace telk_sdk::internal::secure_ipc {

// How the channel thread hands its reports to the thread that uses the client.
class ISecureIPCTaskExecutor {
public:
    virtual ~ISecureIPCTaskExecutor() = default;

    // Queues the task behind the earlier ones. Never runs it before returning.
    virtual void AddTask(const std::function<void()>& task) = 0;
};

}  // namespace telk_sdk::internal::secure_ipc

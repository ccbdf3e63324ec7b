#pragma once

#include "ipc/ISecureIPCTaskExecutor.h"
#include "sdk/executor/TaskExecutor.h"

namespace telk_sdk::internal::secure_ipc {

// Queues the channel's reports on the library's task thread, or drops them when the process has none. The channel
// client keeps it; any thread may call it.
class CSecureIPCTaskExecutor final : public ISecureIPCTaskExecutor {
public:
    void AddTask(const std::function<void()>& task) override {
        telk::callcontrol::sdk::CTaskExecutor::AddTask(task, false);
    }
};

}  // namespace telk_sdk::internal::secure_ipc

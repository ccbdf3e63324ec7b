#pragma once

#include "busylight/IBLControllerTaskExecutor.h"

namespace telk_sdk::internal::bl_controller {

// Queues on the process's task thread, and drops the task when there is none. Owned by the controller.
class CBLControllerTaskExecutor final : public IBLControllerTaskExecutor {
public:
    void AddTask(const std::function<void()>& task) override;
};

}  // namespace telk_sdk::internal::bl_controller

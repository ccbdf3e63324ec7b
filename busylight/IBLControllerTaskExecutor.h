#pragma once

#include <functional>

namespace telk_sdk::internal::bl_controller {

// The way from the busylight controller's own threads to the task thread. Any thread may call it.
class IBLControllerTaskExecutor {
public:
    virtual ~IBLControllerTaskExecutor() = default;

    // Queues the task; it never runs inside this call.
    virtual void AddTask(const std::function<void()>& task) = 0;
};

}  // namespace telk_sdk::internal::bl_controller

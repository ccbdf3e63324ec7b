#pragma once

namespace vorn::jov {

// The work that a device class has done on its worker as the device starts, in this order. A task reports a failure by
// throwing jov_exception.
class DeviceTasks {
public:
    virtual ~DeviceTasks() = default;

    virtual void initialize_io() = 0;
    virtual void query_details() = 0;
    virtual void query_components() = 0;

    // Ends any wait for the hardware that a task is in. Called by the thread that has just asked the worker to stop.
    virtual void cancel_tasks() = 0;
};

}  // namespace vorn::jov

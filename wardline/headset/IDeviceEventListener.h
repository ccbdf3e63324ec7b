#pragma once

#include <memory>

#include "sdk/executor/TaskLock.h"

namespace vorn::jov {
class Device;
}

namespace wardline {

// A controller that the device scanner hands devices to. Called on the task thread.
class IDeviceEventListener {
public:
    virtual ~IDeviceEventListener() = default;

    // The device's details are known and it can be opened.
    virtual void AddDevice(std::shared_ptr<vorn::jov::Device> device) REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    // The device has gone. It need not have been added.
    virtual void RemoveDevice(std::shared_ptr<vorn::jov::Device> device)
        REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
};

}  // namespace wardline

#pragma once

#include "sdk/executor/TaskLock.h"

namespace wardline {

// Has the device library look for devices and hand them to the controllers. Called under CTaskLock.
class IDeviceScanner {
public:
    virtual ~IDeviceScanner() = default;

    // Both only queue the work. Stopping removes every device.
    virtual void StartScanner() REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    virtual void StopScanner() REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;

    // Stops at once and for good, ends this object's time as the process's scanner, and silences the device library
    // unless a later scanner has begun to track.
    virtual void ResetDeviceScanner() REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
};

}  // namespace wardline

#pragma once

#include "jov/api/busylight.h"
#include "sdk/executor/TaskLock.h"

namespace telk_sdk::busylight {

// One connected busylight. Owned by the controller and called under CTaskLock.
class IBLDevice {
public:
    virtual ~IBLDevice() = default;

    // True when the device took the whole state.
    virtual bool SetBLDeviceState(vorn::jov::Busylight::busylight_state_t state)
        REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
};

}  // namespace telk_sdk::busylight

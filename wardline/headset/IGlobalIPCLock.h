#pragma once

#include "sdk/executor/TaskLock.h"

namespace wardline {

// The right to drive one headset, which one process of the machine has at a time. Called under CTaskLock.
class IGlobalIPCLock {
public:
    virtual ~IGlobalIPCLock() = default;

    // True when the lock is held. Otherwise it is wanted from now on, and the owner hears when it arrives. Never waits.
    virtual bool AcquireLock() REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    // Gives the lock back, or stops waiting for it.
    virtual void ReleaseLock() REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    virtual bool IsLockAcquired() REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
    virtual bool IsAnotherProcessHoldingLock() REQUIRES(telk::callcontrol::sdk::kTaskLock) = 0;
};

}  // namespace wardline

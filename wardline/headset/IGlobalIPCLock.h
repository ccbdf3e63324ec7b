#pragma once

namespace wardline {

// The right to drive one headset, which one process of the machine has at a time. Called under CTaskLock.
class IGlobalIPCLock {
public:
    virtual ~IGlobalIPCLock() = default;

    // True when the lock is held. Otherwise it is wanted from now on, and the owner hears when it arrives. Never waits.
    virtual bool AcquireLock() = 0;
    // Gives the lock back, or stops waiting for it.
    virtual void ReleaseLock() = 0;
    virtual bool IsLockAcquired() = 0;
    virtual bool IsAnotherProcessHoldingLock() = 0;
};

}  // namespace wardline

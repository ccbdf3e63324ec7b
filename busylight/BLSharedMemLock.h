#pragma once

#include <string>

#include "busylight/IBusyLightLogger.h"
#include "interprocess/RecoverableLock.h"
#include "interprocess/SharedClock.h"
#include "util/ThreadAnnotations.h"

namespace telk_sdk::busylight::internal {

// The named mutex of the shared table. Owned by the table object and used by one thread at a time. The attempts never
// wait, and throw when the mutex is missing and cannot be created.
class CAPABILITY("named mutex") CBLSharedMemLock {
public:
    CBLSharedMemLock(std::string name, IBusyLightLogger& logger);

    bool AcquireBLLock() TRY_ACQUIRE(true) { return m_lock.Acquire(); }
    void ReleaseBLLock() RELEASE() { m_lock.Release(); }

    // Whether a mutex that was taken at that time must have lost its holder.
    static bool ShouldResetBLSharedMemLock(telk::interprocess::Stamp lockTime);
    // Replaces the mutex and tries to acquire the new one.
    bool ReintializeBLSharedMemLock() TRY_ACQUIRE(true) { return m_lock.Recover(); }

private:
    telk::interprocess::CRecoverableLock m_lock;
};

}  // namespace telk_sdk::busylight::internal

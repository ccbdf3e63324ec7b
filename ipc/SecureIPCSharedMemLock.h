#pragma once

#include <atomic>
#include <string>

#include "interprocess/RecoverableLock.h"
#include "interprocess/SharedClock.h"
#include "ipc/ISecureIPCLogger.h"
#include "util/ThreadAnnotations.h"

namespace telk_sdk::internal::secure_ipc {

// The lock between the companion application and all its clients that guards the channel's region. Owned by the
// transport; after construction only the channel thread uses it. Destroying it neither releases nor removes the lock.
class CAPABILITY("named mutex") CSecureIPCSharedMemLock {
public:
    // Opens or creates the lock. A failure is logged, and each AcquireLock tries again.
    CSecureIPCSharedMemLock(const std::string& name, ISecureIPCLogger& logger);
    virtual ~CSecureIPCSharedMemLock() = default;

    // These three throw when the lock is missing and cannot be created. None of them waits.
    void OpenNamedMutex() { m_lock.Open(); }
    bool AcquireLock() TRY_ACQUIRE(true) { return m_lock.Acquire(); }
    // Replaces an abandoned lock and tries to take the new one.
    bool ReintializeSharedMemLock() TRY_ACQUIRE(true) { return m_lock.Recover(); }

    void ReleaseLock() noexcept RELEASE() { m_lock.Release(); }

    // Whether a holder that took the lock at that time counts as dead.
    bool ShouldResetSharedMemLock(const std::atomic<telk::interprocess::Stamp>& timestamp,
                                  telk::interprocess::Stamp now = telk::interprocess::Now()) const;

private:
    telk::interprocess::CRecoverableLock m_lock;
};

}  // namespace telk_sdk::internal::secure_ipc

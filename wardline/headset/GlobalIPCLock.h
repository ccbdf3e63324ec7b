#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <telk/ILogger.h>

#include "interprocess/NamedMutex.h"
#include "interprocess/PeriodicThread.h"
#include "interprocess/RecoveryFlag.h"
#include "interprocess/SharedClock.h"
#include "interprocess/SharedRegion.h"
#include "sdk/executor/TaskLock.h"
#include "util/Mutex.h"
#include "wardline/headset/GlobalIPCLockLayout.h"
#include "wardline/headset/IGlobalIPCLock.h"

namespace wardline {

namespace sdk = telk::callcontrol::sdk;

using stSharedMemManager = telk::interprocess::CSharedRegion;

// A named semaphore, and a thread that tries it every kGlobalLockPeriod while it is wanted and writes a heartbeat as
// often while it is held. A waiter replaces the semaphore of a holder whose heartbeat has stopped. Without the shared
// record there is no heartbeat and no recovery, but the semaphore still excludes.
//
// Owned by a headset, which calls it from one thread at a time. Both named objects outlive the process.
class CGlobalIPCLock final : public IGlobalIPCLock {
public:
    // `onAcquired` is queued as a task each time the lock arrives. When it runs, the lock may have been released again
    // and this object destroyed.
    CGlobalIPCLock(const std::string& instanceId, sdk::ILogger& logger, std::function<void()> onAcquired);
    ~CGlobalIPCLock() override;

    bool AcquireLock() override REQUIRES(sdk::kTaskLock);
    void ReleaseLock() override REQUIRES(sdk::kTaskLock);
    bool IsLockAcquired() override REQUIRES(sdk::kTaskLock);
    bool IsAnotherProcessHoldingLock() override REQUIRES(sdk::kTaskLock);

private:
    // The lock thread.
    void GlobalLockThread();
    bool RenewIfHeld();
    bool TryToLock();
    void NotifyLockAcquired();
    void ReintializeNamedMutex(telk::interprocess::CRecoveryFlag& flag, telk::interprocess::Stamp staleHeartbeat);
    void TerminateGlobalLockThread();

    bool TakeSemaphore() REQUIRES(m_lockMutex);
    void GiveSemaphoreBack() REQUIRES(m_lockMutex);
    void WriteHeartbeat();

    // The named objects: GlobalIPCLockObjects.cpp.
    void OpenNamedMutex() REQUIRES(m_lockMutex);
    void CreateNamedMutex() REQUIRES(m_lockMutex);
    void RemoveNamedMutex();
    void OpenSharedRecord();
    bool OpenSharedMemory();
    void CreateSharedMemory();
    void MapShared(stSharedMemManager region, bool created);

    const std::string m_mutexName;
    const std::string m_sharedMemName;
    sdk::ILogger& m_logger;
    const std::function<void()> m_lockAcquiredCallback;

    // Set by the constructor alone, and empty when the record cannot be had.
    std::unique_ptr<stSharedMemManager> m_pSharedMemManager;
    stGlobalLockRecord* m_pSharedRecord = nullptr;

    telk::Mutex m_lockMutex;
    telk::interprocess::CNamedMutex m_namedMutex GUARDED_BY(m_lockMutex);
    bool m_bLockAcquired GUARDED_BY(m_lockMutex) = false;

    telk::interprocess::CPeriodicThread m_globalLockThread;
};

}  // namespace wardline

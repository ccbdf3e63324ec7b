// Taking, holding and recovering the lock.
#include "wardline/headset/GlobalIPCLock.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "sdk/executor/TaskExecutor.h"
#include "sdk/executor/TaskLock.h"
#include "sdk/logging/LogText.h"

namespace wardline {
namespace {

namespace interprocess = telk::interprocess;
using sdk::LogLevel;

// macOS takes semaphore names of up to 31 characters. The end of an instance id, its serial number, says the most.
constexpr size_t kLongestKey = 20;

// The id is made of the device's own texts and the name becomes a path, so nothing in it may end or divide one.
std::string ObjectName(const std::string& instanceId, const char* suffix) {
    auto key = instanceId.substr(instanceId.size() - std::min(instanceId.size(), kLongestKey));
    std::replace_if(
        key.begin(), key.end(), [](char c) { return c == '\\' || c == '/' || c == '\0'; }, '_');
    return "TELK_" + key + suffix;
}

bool IsTimestampAboveThreshold(interprocess::Stamp heartbeat) {
    return interprocess::Age(heartbeat) > kGlobalLockStaleAfter.count();
}

}  // namespace

CGlobalIPCLock::CGlobalIPCLock(const std::string& instanceId, sdk::ILogger& logger, std::function<void()> onAcquired)
    : m_mutexName(ObjectName(instanceId, "_Mtx")),
      m_sharedMemName(ObjectName(instanceId, "_Mem")),
      m_logger(logger),
      m_lockAcquiredCallback(std::move(onAcquired)),
      m_namedMutex(m_mutexName),
      m_globalLockThread(kGlobalLockPeriod) {
    m_logger.WriteLog(LogLevel::Info, "Open/create named mutex for global IPC" + m_mutexName);
    OpenNamedMutex();
    OpenSharedRecord();
}

CGlobalIPCLock::~CGlobalIPCLock() {
    m_logger.WriteLog(LogLevel::Debug, "Global IPC lock destructor:" + m_sharedMemName);
    ReleaseLock();
}

bool CGlobalIPCLock::AcquireLock() {
    sdk::CTaskLock::AssertHeld();
    const telk::MutexLock lock(m_lockMutex);
    if (!m_bLockAcquired && !m_globalLockThread.IsRunning()) {
        m_logger.WriteLog(LogLevel::Info, "Create thread to update heartbeat/acquire lock");
        m_globalLockThread.Start([this] { GlobalLockThread(); });
    }
    return m_bLockAcquired;
}

void CGlobalIPCLock::ReleaseLock() {
    sdk::CTaskLock::AssertHeld();
    m_logger.WriteLog(LogLevel::Debug, "ReleaseLock start:" + m_mutexName);
    telk::UniqueLock lock(m_lockMutex);
    if (!m_bLockAcquired) {
        m_logger.WriteLog(LogLevel::Info, "No lock acquired to release. Exit from thread");
    }
    lock.unlock();
    try {
        TerminateGlobalLockThread();
    } catch (const std::system_error& error) {
        m_logger.WriteLog(LogLevel::Error, std::string("Exception : ") + error.what());
    }

    // Decided only now: the thread may have taken the semaphore in its last pass.
    lock.lock();
    if (std::exchange(m_bLockAcquired, false)) {
        m_logger.WriteLog(LogLevel::Info,
                          (m_namedMutex.IsOpen() ? "Unlock named mutex: " : "Invalid named mutex: ") + m_mutexName);
        GiveSemaphoreBack();
    }
    m_logger.WriteLog(LogLevel::Debug, "ReleaseLock End:" + m_mutexName);
}

bool CGlobalIPCLock::IsLockAcquired() {
    sdk::CTaskLock::AssertHeld();
    const telk::MutexLock lock(m_lockMutex);
    m_logger.WriteLog(LogLevel::Info, "Return lock status:" + m_mutexName + ":" + sdk::FlagText(m_bLockAcquired));
    return m_bLockAcquired;
}

bool CGlobalIPCLock::IsAnotherProcessHoldingLock() {
    sdk::CTaskLock::AssertHeld();
    const telk::MutexLock lock(m_lockMutex);
    if (m_bLockAcquired) {
        return false;
    }
    // A semaphore that was replaced in a recovery stays taken for good, so an earlier handle cannot be trusted.
    OpenNamedMutex();
    if (!TakeSemaphore()) {
        return m_namedMutex.IsOpen();
    }
    GiveSemaphoreBack();
    return false;
}

// The heartbeat of a lock that lay idle is old, and whoever takes the semaphore renews it only a moment later. So one
// refusal beside an old heartbeat proves nothing. But if a live process caused it, the heartbeat is fresh a period
// later: only a second refusal beside an old heartbeat means that the holder is dead.
void CGlobalIPCLock::GlobalLockThread() {
    m_logger.WriteLog(LogLevel::Info, "[GlobalLockThread]thread start:" + m_mutexName);
    interprocess::CRecoveryFlag recoveryFlag(kGlobalLockRecoveryAbandonedAfter);
    bool refusedBefore = false;
    while (m_globalLockThread.WaitForNextPass()) {
        try {
            if (RenewIfHeld() || (!m_globalLockThread.IsStopRequested() && TryToLock())) {
                recoveryFlag.Forget();  // The semaphore is ours: no run of refusals goes on.
                continue;
            }
            if (m_globalLockThread.IsStopRequested()) {
                continue;
            }
            if (std::exchange(refusedBefore, true) && m_pSharedRecord) {
                const auto heartbeat = m_pSharedRecord->heartbeat.load(std::memory_order_acquire);
                if (IsTimestampAboveThreshold(heartbeat)) {
                    m_logger.WriteLog(LogLevel::Info, "Lock acquired process is not alive start recover");
                    ReintializeNamedMutex(recoveryFlag, heartbeat);
                    continue;
                }
            }
            recoveryFlag.Forget();  // A live holder: a later refusal of the flag starts a wait of its own.
        } catch (const interprocess::Error& error) {
            m_logger.WriteLog(LogLevel::Error, std::string("Exception in GlobalLockThread thread : ") + error.what());
        }
    }
    m_logger.WriteLog(LogLevel::Info, "thread exit notification from main thread:" + m_mutexName);
    m_logger.WriteLog(LogLevel::Info, "[GlobalLockThread]thread end:" + m_mutexName);
}

bool CGlobalIPCLock::RenewIfHeld() {
    const telk::MutexLock lock(m_lockMutex);
    if (m_bLockAcquired) {
        WriteHeartbeat();
    }
    return m_bLockAcquired;
}

bool CGlobalIPCLock::TryToLock() {
    const telk::MutexLock lock(m_lockMutex);
    OpenNamedMutex();
    if (!m_namedMutex.IsOpen()) {
        m_logger.WriteLog(LogLevel::Error, "Mutex is not available. Failed to get lock");
        return false;
    }
    m_bLockAcquired = TakeSemaphore();
    if (m_bLockAcquired) {
        m_logger.WriteLog(LogLevel::Info, "Lock acquired notify");
        NotifyLockAcquired();
        m_logger.WriteLog(LogLevel::Info, "Lock acquired update heartbeat");
        WriteHeartbeat();
    }
    return m_bLockAcquired;
}

void CGlobalIPCLock::NotifyLockAcquired() {
    m_logger.WriteLog(LogLevel::Debug, "[NotifyLockAcquired]Added global callack to taskExecutor");
    sdk::CTaskExecutor::AddTask(m_lockAcquiredCallback, false);
}

void CGlobalIPCLock::ReintializeNamedMutex(interprocess::CRecoveryFlag& flag, interprocess::Stamp staleHeartbeat) {
    m_logger.WriteLog(LogLevel::Info, "ReintializeNamedMutex start:" + m_mutexName);
    flag.RunExclusively(m_pSharedRecord->recovering, [&] {
        // Another waiter may have judged the same heartbeat and finished first. Only the one that replaces the
        // heartbeat replaces the semaphore, so the new one is safe from the start, whoever gets it.
        if (!m_pSharedRecord->heartbeat.compare_exchange_strong(staleHeartbeat, interprocess::Now())) {
            return;
        }
        m_logger.WriteLog(LogLevel::Info, "Reintialize named mutex" + m_mutexName);
        RemoveNamedMutex();
        TryToLock();
        m_logger.WriteLog(LogLevel::Info, "Named mutex recovery done");
    });
    m_logger.WriteLog(LogLevel::Info, "ReintializeNamedMutex End:" + m_mutexName);
}

void CGlobalIPCLock::TerminateGlobalLockThread() {
    if (!m_globalLockThread.IsRunning()) {
        return;
    }
    m_logger.WriteLog(LogLevel::Info, "TerminateGlobalLockThread start:" + m_mutexName);
    m_globalLockThread.Stop();
    m_logger.WriteLog(LogLevel::Info, "TerminateGlobalLockThread End:" + m_mutexName);
}

// Whoever takes the semaphore, if only to look, shows at once that it is alive: before any log line, for which the host
// may take its time. The semaphore stays taken past the return, for as long as m_bLockAcquired says or until the caller
// gives it back, which the analysis cannot follow.
bool CGlobalIPCLock::TakeSemaphore() NO_THREAD_SAFETY_ANALYSIS {
    const bool taken = m_namedMutex.TryLock();
    if (taken) {
        WriteHeartbeat();
    }
    return taken;
}

// Ends a hold that TakeSemaphore began, in this call or an earlier one.
void CGlobalIPCLock::GiveSemaphoreBack() NO_THREAD_SAFETY_ANALYSIS {
    m_namedMutex.Unlock();
}

void CGlobalIPCLock::WriteHeartbeat() {
    if (m_pSharedRecord) {
        m_pSharedRecord->heartbeat.store(interprocess::Now(), std::memory_order_release);
    }
}

}  // namespace wardline

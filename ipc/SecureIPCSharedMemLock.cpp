#include "ipc/SecureIPCSharedMemLock.h"

#include "ipc/SharedMemLayout.h"

namespace telk_sdk::internal::secure_ipc {
namespace {

using shared_mem::kChannelLockAbandonedAfter;
using shared_mem::kChannelLockPermissions;
using telk::interprocess::CRecoverableLock;
using telk::interprocess::Stamp;

void LogEvent(ISecureIPCLogger& logger, CRecoverableLock::Event event, const std::string& reason) {
    using Event = CRecoverableLock::Event;
    switch (event) {
        case Event::Creating:
            logger.WriteLog(LogLevel::Error, "[CSecureIPCSharedMemLockUnlock]creat secure IPC shared mem mutex");
            break;
        case Event::OpenFailed:
            logger.WriteLog(LogLevel::Error,
                            "[CSecureIPCSharedMemLockUnlock]Faild to open/create secure IPC shared mem mutex" + reason);
            break;
        case Event::RecoveryStarted:
            logger.WriteLog(LogLevel::Debug, "Secure IPC shared mem lock recovery start");
            break;
        case Event::RemoveFailed:
            logger.WriteLog(LogLevel::Error, "Exception on secure IPC shared mem mutex lock remove: " + reason);
            break;
        case Event::RecoveryEnded:
            logger.WriteLog(LogLevel::Debug, "Secure IPC shared mem lock recovery end");
            break;
    }
}

CRecoverableLock OpenLock(const std::string& name, ISecureIPCLogger& logger) {
    logger.WriteLog(LogLevel::Info, "Open/create secure IPC shared mem lock");
    return {name, kChannelLockPermissions,
            [&logger](auto event, const std::string& reason) { LogEvent(logger, event, reason); }};
}

}  // namespace

CSecureIPCSharedMemLock::CSecureIPCSharedMemLock(const std::string& name, ISecureIPCLogger& logger)
    : m_lock(OpenLock(name, logger)) {}

bool CSecureIPCSharedMemLock::ShouldResetSharedMemLock(const std::atomic<Stamp>& timestamp, Stamp now) const {
    return telk::interprocess::Age(timestamp, now) > kChannelLockAbandonedAfter.count();
}

}  // namespace telk_sdk::internal::secure_ipc

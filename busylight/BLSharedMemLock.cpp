/*
 * Ties the general recoverable lock to the busylight table. The constructor passes the name, the
 * permissions and an event callback to CRecoverableLock, and the callback turns each event into a
 * log line. The lock itself does not know when a holder is lost; the visiting thread asks that
 * here, with the time from the table, before it has the mutex replaced.
 */
#include "busylight/BLSharedMemLock.h"

#include <utility>

#include "busylight/BLSharedMemLayout.h"

namespace telk_sdk::busylight::internal {
namespace {

using telk::interprocess::CRecoverableLock;

void LogEvent(IBusyLightLogger& logger, CRecoverableLock::Event event, const std::string& reason) {
    using Event = CRecoverableLock::Event;
    switch (event) {
        case Event::Creating:
            return logger.WriteLog(LogLevel::Info, "Create busylight shared mem mutex");
        case Event::OpenFailed:
            return logger.WriteLog(LogLevel::Error, "Failed to open/create busylight shared mem mutex" + reason);
        case Event::RecoveryStarted:
            return logger.WriteLog(LogLevel::Debug, "busylight shared mem lock recovery start");
        case Event::RemoveFailed:
            return logger.WriteLog(LogLevel::Error, "Exception on busylight shared mem mutex lock remove: " + reason);
        case Event::RecoveryEnded:
            return logger.WriteLog(LogLevel::Debug, "busylight shared mem lock recovery end");
    }
}

CRecoverableLock OpenBLNamedMutex(std::string name, IBusyLightLogger& logger) {
    logger.WriteLog(LogLevel::Info, "Open/create busylight shared mem lock");
    // The callback holds the logger by reference for as long as the lock exists.
    return {std::move(name), kBLPermissions,
            [&logger](auto event, const auto& reason) { LogEvent(logger, event, reason); }};
}

}  // namespace

CBLSharedMemLock::CBLSharedMemLock(std::string name, IBusyLightLogger& logger)
    : m_lock(OpenBLNamedMutex(std::move(name), logger)) {}

bool CBLSharedMemLock::ShouldResetBLSharedMemLock(telk::interprocess::Stamp lockTime) {
    // Exactly 10000 ms still counts as held; 10001 does not.
    return telk::interprocess::Age(lockTime) > kBLLockAbandonedAfter.count();
}

}  // namespace telk_sdk::busylight::internal

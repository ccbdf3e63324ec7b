// Opening and creating the lock's semaphore and its shared record.
#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include "sdk/logging/LogText.h"
#include "util/Mutex.h"
#include "wardline/headset/GlobalIPCLock.h"

namespace wardline {
namespace {

namespace interprocess = telk::interprocess;
using sdk::LogLevel;

}  // namespace

// Leaves the handle closed when the semaphore can be neither opened nor created. The constructor calls it without
// m_lockMutex, before any other thread can reach the object.
void CGlobalIPCLock::OpenNamedMutex() {
    m_namedMutex.Close();
    try {
        if (m_namedMutex.Open()) {
            return;
        }
    } catch (const interprocess::Error&) {
        // Each attempt to take the lock reports the missing handle.
        return;
    }
    CreateNamedMutex();
}

void CGlobalIPCLock::CreateNamedMutex() {
    try {
        m_namedMutex.Create(kGlobalLockPermissions);
    } catch (const interprocess::Error& error) {
        m_logger.WriteLog(LogLevel::Debug, std::string("Failed to create named mutex") + error.what());
        if (std::string_view(error.what()).find("Access Denied") != std::string_view::npos) {
            m_logger.WriteLog(LogLevel::Debug, "Removed mutex status " + sdk::FlagText(m_namedMutex.Remove()));
        }
    }
}

void CGlobalIPCLock::RemoveNamedMutex() {
    const telk::MutexLock lock(m_lockMutex);
    if (!m_namedMutex.Remove()) {
        const auto reason = std::generic_category().message(errno);
        m_logger.WriteLog(LogLevel::Error, "Exception on named mutex remove:" + m_mutexName + ":" + reason);
    }
}

void CGlobalIPCLock::OpenSharedRecord() {
    if (!OpenSharedMemory()) {
        CreateSharedMemory();
    }
}

// False when there is no such memory. Any other failure leaves the lock without its record.
bool CGlobalIPCLock::OpenSharedMemory() {
    m_logger.WriteLog(LogLevel::Debug, "Open shared memory for global IPC" + m_sharedMemName);
    try {
        MapShared(stSharedMemManager::Open(m_sharedMemName), false);
        return true;
    } catch (const interprocess::Error& error) {
        return !interprocess::IsNotFound(error);
    }
}

void CGlobalIPCLock::CreateSharedMemory() {
    m_logger.WriteLog(LogLevel::Debug, "Create shared memory for global IPC" + m_sharedMemName);
    try {
        MapShared(stSharedMemManager::Create(m_sharedMemName, kGlobalLockPermissions), true);
    } catch (const interprocess::Error& error) {
        // Every process sees a new headset at the same moment, so losing this race is no accident.
        if (!interprocess::IsAlreadyThere(error) || !OpenSharedMemory()) {
            m_logger.WriteLog(LogLevel::Error, std::string("Failed to created shared memory") + error.what());
        }
    }
}

// New memory is zero already. Clearing it here could wipe out what a quicker process has written.
void CGlobalIPCLock::MapShared(stSharedMemManager region, bool created) {
    m_logger.WriteLog(LogLevel::Info,
                      std::string("Map Shared:") + (created ? "Created shared memory" : "Opened shared memory"));
    auto* record = region.Map<stGlobalLockRecord>();
    m_pSharedMemManager = std::make_unique<stSharedMemManager>(std::move(region));
    m_pSharedRecord = record;
}

}  // namespace wardline

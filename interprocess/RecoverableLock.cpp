#include "interprocess/RecoverableLock.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace telk::interprocess {

CRecoverableLock::CRecoverableLock(std::string name, int permissions, Report report)
    : m_permissions(permissions), m_report(std::move(report)), m_mutex(std::move(name)) {
    try {
        Open();
    } catch (const Error& error) {
        m_report(Event::OpenFailed, error.what());
    }
}

void CRecoverableLock::Open() {
    try {
        if (m_mutex.Open()) {
            return;
        }
    } catch (const Error& error) {
        m_report(Event::OpenFailed, error.what());
        return;
    }
    m_report(Event::Creating, {});
    m_mutex.Create(m_permissions);
}

// The mutex stays held from here to Release, as m_bLocked records, which the analysis cannot follow.
bool CRecoverableLock::Acquire() NO_THREAD_SAFETY_ANALYSIS {
    if (!m_bLocked) {
        Open();
        m_bLocked = m_mutex.TryLock();
    }
    return m_bLocked;
}

// As Acquire: m_bLocked says whether there is a hold to end.
void CRecoverableLock::Release() noexcept NO_THREAD_SAFETY_ANALYSIS {
    if (std::exchange(m_bLocked, false)) {
        m_mutex.Unlock();
    }
}

bool CRecoverableLock::Recover() {
    m_report(Event::RecoveryStarted, {});
    if (!m_mutex.Remove()) {
        m_report(Event::RemoveFailed, std::generic_category().message(errno));
    }
    m_report(Event::RecoveryEnded, {});
    return Acquire();
}

}  // namespace telk::interprocess

/*
 * Decides which softphone holds the title of last used, from the states and login changes reported
 * to it. A newcomer takes the title when there is no holder, or when the holder is logged out or
 * idle, and the platform listener is then told.
 */
#include "wardline/headset/LastUsedSoftphoneNotifier.h"

#include "sdk/executor/TaskLock.h"

namespace wardline {

using sdk::LogLevel;

bool CLastUsedSoftphoneNotifier::UpdateLastUsedSoftphoneAndNotify(const std::string& softphoneName, bool idle) {
    sdk::CTaskLock::AssertHeld();
    if (softphoneName == m_lastUsedSoftphone) {
        m_bIdle = idle;
        return false;
    }
    if (m_lastUsedSoftphone.empty()) {
        m_pLogger.WriteLog(LogLevel::Info, "[UpdateLastUsedSoftphone] Last Softphone Used is empty");
    } else if (m_bLoggedIn && !m_bIdle) {
        // With A logged in and busy, a write by B ends here and is not remembered, so B must write
        // again once A is idle.
        m_pLogger.WriteLog(LogLevel::Info, "[UpdateLastUsedSoftphone] Last Softphone Used softphone is not updated");
        return false;
    } else {
        m_pLogger.WriteLog(LogLevel::Info, "[UpdateLastUsedSoftphone] Current Last Softphone Used " +
                                               m_lastUsedSoftphone + " has logged out/quit/idle.");
    }

    // Set before the listener is called, so that a call it makes back into this object sees the
    // new holder.
    m_lastUsedSoftphone = softphoneName;
    m_bLoggedIn = true;
    m_bIdle = idle;
    // The listener may unregister the softphone, and the argument with it, or let another take the title.
    const auto name = m_lastUsedSoftphone;
    m_pLogger.WriteLog(LogLevel::Info, "[UpdateLastUsedSoftphone] Last Softphone Used is updated to " + name);
    if (m_pPlatformListener) {
        m_pLogger.WriteLog(LogLevel::Info, "[UpdateLastUsedSoftphone] Notifying platform interface ");
        m_pPlatformListener->OnLastUsedSoftphoneChanged(name);
    }
    return name == m_lastUsedSoftphone;
}

void CLastUsedSoftphoneNotifier::UpdateSoftphoneLoginStatus(const std::string& softphoneName, bool loggedIn) {
    sdk::CTaskLock::AssertHeld();
    if (softphoneName != m_lastUsedSoftphone) {
        return;
    }
    m_pLogger.WriteLog(LogLevel::Info, "[UpdateSoftphoneLoginStatus] Updating SP " + softphoneName + " login status ");
    // A holder that logs out while busy and in again counts as idle until it next writes a state;
    // otherwise the old busy flag would block the others.
    if (loggedIn != m_bLoggedIn) {
        m_bIdle = true;
    }
    m_bLoggedIn = loggedIn;
}

}  // namespace wardline

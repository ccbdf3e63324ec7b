/*
 * Keeps the softphone sessions by name and carries logins and logouts to the controllers and the
 * softphone's listener. SetEventHandlers() stores a session, RequestLogin() marks it and registers
 * its handlers with the headset controller, and RequestLogout() or RemoveEventHandlers() ends it
 * through ExecuteLogout(). A session replaced while logged in waits in m_replacedSessions for a
 * queued task or the next removal. The task lock covers all of this, but listeners can call back
 * in, so sessions are marked before such calls and looked up again afterwards.
 */
#include "wardline/sessions/SessionManager.h"

#include <utility>

#include "sdk/executor/TaskExecutor.h"
#include "sdk/executor/TaskLock.h"

namespace wardline {
namespace {

using sdk::LogLevel;

// The pointers are borrowed: the session passed in must keep the handlers alive while they are
// used.
HandlerPair HandlersOf(const SoftphoneSessionInfoSt& session) {
    return {session.softphoneEventHandler.get(), session.headsetEventListener.get()};
}

}  // namespace

telk::NoDestructor<std::shared_ptr<CSessionManager>> CSessionManager::m_pSessionManager;

std::shared_ptr<CSessionManager> CSessionManager::CreateInstance(
    sdk::ILogger& logger, std::shared_ptr<IHeadsetController> headsetController,
    std::shared_ptr<telk_sdk::busylight::IBLController> busylightController) {
    sdk::CTaskLock::AssertHeld();
    if (!*m_pSessionManager) {
        *m_pSessionManager =
            std::make_shared<CSessionManager>(logger, std::move(headsetController), std::move(busylightController));
    }
    return *m_pSessionManager;
}

CSessionManager::CSessionManager(sdk::ILogger& logger, std::shared_ptr<IHeadsetController> headsetController,
                                 std::shared_ptr<telk_sdk::busylight::IBLController> busylightController)
    : m_logger(logger),
      m_pHeadsetController(std::move(headsetController)),
      m_pBLController(std::move(busylightController)) {}

void CSessionManager::DestroyInstance() {
    sdk::CTaskLock::AssertHeld();
    m_sessions.clear();
    m_replacedSessions.clear();
    // Comes last, since it may drop the final reference to this object. The next CreateInstance()
    // then makes a new manager.
    m_pSessionManager->reset();
}

void CSessionManager::SetEventHandlers(std::shared_ptr<sdk::ISoftphoneEventHandler> softphoneEventHandler,
                                       std::shared_ptr<IHeadsetEventListener> headsetEventListener,
                                       sdk::ICallControlListener* callControlListener,
                                       const sdk::SoftphoneInfoSt& softphoneInfo, bool isTelephonyPage) {
    sdk::CTaskLock::AssertHeld();
    if (softphoneInfo.softphoneName.empty()) {
        m_logger.WriteLog(LogLevel::Error, "SetEventHandlers softphone name is empty");
        return;
    }
    // Inserts a logged-out session if the name is new, so first use and replacement share one
    // path.
    auto& session = m_sessions[softphoneInfo.softphoneName];
    if (session.isLoggedIn) {
        // Copied before the entry is overwritten; a session that is not logged in is overwritten
        // without a logout.
        m_replacedSessions.push_back(session);
        sdk::AddTaskFor(weak_from_this(), &CSessionManager::LogOutReplacedSessions);
    }
    // isLoggedIn is left out and so becomes false: the new softphone has to log in itself.
    session = {.softphoneInfo = softphoneInfo,
               .softphoneEventHandler = std::move(softphoneEventHandler),
               .headsetEventListener = std::move(headsetEventListener),
               .callControlListener = callControlListener,
               .isTelephonyPage = isTelephonyPage};
}

void CSessionManager::RemoveEventHandlers(const std::string& softphoneName, const sdk::ISoftphoneEventHandler* owner) {
    sdk::CTaskLock::AssertHeld();
    // The owner's own session may be among them, and its listener is about to go.
    LogOutReplacedSessions();
    // Looked up after the logouts above, whose listeners may have removed or replaced this
    // session.
    if (!FindSession(softphoneName, owner)) {
        m_logger.WriteLog(LogLevel::Error, "Remove event handlers requested for unknown softphone " + softphoneName);
        return;
    }
    // Extracting takes the session out of the map before its listener hears of the logout, and the
    // node keeps the handlers alive until ExecuteLogout() returns.
    ExecuteLogout(m_sessions.extract(softphoneName).mapped());
}

void CSessionManager::RequestLogin(const std::string& softphoneName, const sdk::ISoftphoneEventHandler* owner) {
    sdk::CTaskLock::AssertHeld();
    auto* session = FindSession(softphoneName, owner);
    if (!session) {
        LogUnknownSoftphone(softphoneName);
        return;
    }
    if (session->isLoggedIn) {
        m_logger.WriteLog(LogLevel::Error, "Softphone already logged in");
        return;
    }

    // Marked before the listener is told, so that a logout it requests at once is accepted.
    // Without a headset controller the mark stays off.
    session->isLoggedIn = m_pHeadsetController != nullptr;
    if (session->callControlListener) {
        session->callControlListener->OnLoginStatusChanged(sdk::LoginStatus::LoggedIn);
    } else {
        m_logger.WriteLog(LogLevel::Error, "call control listener is null");
    }
    if (!m_pHeadsetController) {
        m_logger.WriteLog(LogLevel::Error, "Invalid Headset Controller");
        return;
    }

    // The listener may have removed the session, which leaves the old pointer dangling, or logged
    // it out; its handlers must not be registered then.
    session = FindSession(softphoneName, owner);
    if (session && session->isLoggedIn) {
        m_pHeadsetController->AddCCEventListener(HandlersOf(*session), softphoneName, session->isTelephonyPage);
    }
}

void CSessionManager::RequestLogout(const std::string& softphoneName, const sdk::ISoftphoneEventHandler* owner) {
    sdk::CTaskLock::AssertHeld();
    m_logger.WriteLog(LogLevel::Info, "Removing softphone event handlers for softphone" + softphoneName);
    auto* session = FindSession(softphoneName, owner);
    if (!session) {
        LogUnknownSoftphone(softphoneName);
        return;
    }
    // The copy still says logged in, which ExecuteLogout() requires, and it holds the handlers.
    // The stored session is marked first, so a true flag found there later means a new login.
    const auto before = *session;
    session->isLoggedIn = false;
    ExecuteLogout(before);
}

bool CSessionManager::GetLoginStatus(const std::string& softphoneName) const {
    sdk::CTaskLock::AssertHeld();
    const auto found = m_sessions.find(softphoneName);
    if (found == m_sessions.end()) {
        LogUnknownSoftphone(softphoneName);
        return false;
    }
    return found->second.isLoggedIn;
}

SoftphoneSessionInfoSt* CSessionManager::FindSession(const std::string& softphoneName,
                                                     const sdk::ISoftphoneEventHandler* owner) {
    const auto found = m_sessions.find(softphoneName);
    return found != m_sessions.end() && found->second.softphoneEventHandler.get() == owner ? &found->second : nullptr;
}

void CSessionManager::LogUnknownSoftphone(const std::string& softphoneName) const {
    m_logger.WriteLog(LogLevel::Error, "Login requested for unknown softphone " + softphoneName);
}

// Leaves none behind, not even one that a listener replaces meanwhile.
void CSessionManager::LogOutReplacedSessions() {
    while (!m_replacedSessions.empty()) {
        // Taken off the queue before its logout, since a listener may remove a session and so
        // enter this loop again.
        const auto session = std::move(m_replacedSessions.front());
        m_replacedSessions.pop_front();
        ExecuteLogout(session);
    }
}

void CSessionManager::ExecuteLogout(const SoftphoneSessionInfoSt& session) {
    if (!session.isLoggedIn) {
        m_logger.WriteLog(LogLevel::Error, "Softphone not logged in");
        return;
    }
    const auto& name = session.softphoneInfo.softphoneName;
    if (m_pBLController) {
        m_pBLController->SoftphoneLoggedOut(name);
        m_logger.WriteLog(LogLevel::Info, "BLController sending logout event for Softphonename" + name);
    }
    // The platform listener hears of that, and may have run a login that was queued behind this logout.
    const auto* current = FindSession(name, session.softphoneEventHandler.get());
    // Going on would unregister the handlers of the new login and report LoggedOut after its
    // LoggedIn. A session that was removed is not found, and its logout continues.
    if (current && current->isLoggedIn) {
        return;
    }
    if (m_pHeadsetController) {
        m_logger.WriteLog(LogLevel::Info, "Remove CC handler from headset controller");
        m_pHeadsetController->RemoveCCEventListener(HandlersOf(session));
    }
    if (session.callControlListener) {
        m_logger.WriteLog(LogLevel::Info, "Logout status updated for " + name);
        session.callControlListener->OnLoginStatusChanged(sdk::LoginStatus::LoggedOut);
    }
}

}  // namespace wardline

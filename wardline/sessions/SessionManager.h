#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>

#include <telk/ILogger.h>

#include "busylight/IBLController.h"
#include "sdk/executor/TaskLock.h"
#include "util/NoDestructor.h"
#include "wardline/headset/IHeadsetController.h"
#include "wardline/sessions/ISessionManager.h"

namespace wardline {

struct SoftphoneSessionInfoSt {
    bool isLoggedIn = false;
    sdk::SoftphoneInfoSt softphoneInfo;
    std::shared_ptr<sdk::ISoftphoneEventHandler> softphoneEventHandler;
    std::shared_ptr<IHeadsetEventListener> headsetEventListener;
    sdk::ICallControlListener* callControlListener = nullptr;
    bool isTelephonyPage = false;
};

// Logs softphones in and out of the two controllers. One per process, shared by the in-process interfaces.
//
// A listener may add and remove sessions from inside a call, so no reference to a session is kept across one.
class CSessionManager final : public ISessionManager, public std::enable_shared_from_this<CSessionManager> {
public:
    // The process's manager; only the call that makes it uses the arguments.
    static std::shared_ptr<CSessionManager> CreateInstance(
        sdk::ILogger& logger, std::shared_ptr<IHeadsetController> headsetController,
        std::shared_ptr<telk_sdk::busylight::IBLController> busylightController) REQUIRES(sdk::kTaskLock);

    CSessionManager(sdk::ILogger& logger, std::shared_ptr<IHeadsetController> headsetController,
                    std::shared_ptr<telk_sdk::busylight::IBLController> busylightController);

    void DestroyInstance() override REQUIRES(sdk::kTaskLock);
    void SetEventHandlers(std::shared_ptr<sdk::ISoftphoneEventHandler> softphoneEventHandler,
                          std::shared_ptr<IHeadsetEventListener> headsetEventListener,
                          sdk::ICallControlListener* callControlListener, const sdk::SoftphoneInfoSt& softphoneInfo,
                          bool isTelephonyPage) override REQUIRES(sdk::kTaskLock);
    void RemoveEventHandlers(const std::string& softphoneName, const sdk::ISoftphoneEventHandler* owner) override
        REQUIRES(sdk::kTaskLock);
    void RequestLogin(const std::string& softphoneName, const sdk::ISoftphoneEventHandler* owner) override
        REQUIRES(sdk::kTaskLock);
    void RequestLogout(const std::string& softphoneName, const sdk::ISoftphoneEventHandler* owner) override
        REQUIRES(sdk::kTaskLock);
    bool GetLoginStatus(const std::string& softphoneName) const override REQUIRES(sdk::kTaskLock);

private:
    SoftphoneSessionInfoSt* FindSession(const std::string& softphoneName, const sdk::ISoftphoneEventHandler* owner)
        REQUIRES(sdk::kTaskLock);
    void LogUnknownSoftphone(const std::string& softphoneName) const REQUIRES(sdk::kTaskLock);
    void LogOutReplacedSessions() REQUIRES(sdk::kTaskLock);
    // Takes a session as it stood before it was marked as logged out, or removed.
    void ExecuteLogout(const SoftphoneSessionInfoSt& session) REQUIRES(sdk::kTaskLock);

    static telk::NoDestructor<std::shared_ptr<CSessionManager>> m_pSessionManager GUARDED_BY(sdk::kTaskLock);

    sdk::ILogger& m_logger;
    const std::shared_ptr<IHeadsetController> m_pHeadsetController;
    const std::shared_ptr<telk_sdk::busylight::IBLController> m_pBLController;
    std::map<std::string, SoftphoneSessionInfoSt> m_sessions GUARDED_BY(sdk::kTaskLock);
    // Replaced while logged in, on a host's thread; their listeners must hear of it on the task thread.
    std::deque<SoftphoneSessionInfoSt> m_replacedSessions GUARDED_BY(sdk::kTaskLock);
};

}  // namespace wardline

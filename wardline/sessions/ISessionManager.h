#pragma once

#include <memory>
#include <string>

#include <telk/ICallControlListener.h>
#include <telk/ISoftphoneEventHandler.h>

#include "sdk/executor/TaskLock.h"
#include "wardline/headset/IHeadsetEventListener.h"

namespace wardline {

// The register of the softphones that run in this process, by name. Called under CTaskLock.
//
// A later softphone of the same name replaces an earlier one, so a request also gives its `owner`, the handler that the
// session was stored with. A request from any other handler finds no session.
class ISessionManager {
public:
    virtual ~ISessionManager() = default;

    // Drops the sessions, logging nobody out, and ends this object's time as the process's manager.
    virtual void DestroyInstance() REQUIRES(sdk::kTaskLock) = 0;

    // Stores a session that is not logged in. The headset event listener and the softphone's listener may be null.
    virtual void SetEventHandlers(std::shared_ptr<sdk::ISoftphoneEventHandler> softphoneEventHandler,
                                  std::shared_ptr<IHeadsetEventListener> headsetEventListener,
                                  sdk::ICallControlListener* callControlListener,
                                  const sdk::SoftphoneInfoSt& softphoneInfo, bool isTelephonyPage)
        REQUIRES(sdk::kTaskLock) = 0;
    // Logs the session out and drops it.
    virtual void RemoveEventHandlers(const std::string& softphoneName, const sdk::ISoftphoneEventHandler* owner)
        REQUIRES(sdk::kTaskLock) = 0;

    virtual void RequestLogin(const std::string& softphoneName, const sdk::ISoftphoneEventHandler* owner)
        REQUIRES(sdk::kTaskLock) = 0;
    virtual void RequestLogout(const std::string& softphoneName, const sdk::ISoftphoneEventHandler* owner)
        REQUIRES(sdk::kTaskLock) = 0;
    virtual bool GetLoginStatus(const std::string& softphoneName) const REQUIRES(sdk::kTaskLock) = 0;
};

}  // namespace wardline

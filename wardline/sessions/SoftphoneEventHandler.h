#pragma once

#include <memory>
#include <string>

#include <telk/ICallControlListener.h>
#include <telk/ILogger.h>
#include <telk/ISoftphoneEventHandler.h>

#include "busylight/IBLController.h"
#include "sdk/executor/TaskLock.h"
#include "wardline/headset/ICallEventSequencer.h"
#include "wardline/headset/IHeadsetController.h"
#include "wardline/sessions/CallContext.h"
#include "wardline/sessions/ISessionManager.h"

namespace wardline {

// Turns one in-process softphone's reports into its call list, its headset state and its busylight state. Shared by its
// call-control interface and its session, and called on the task thread.
//
// A listener that deletes an interface runs the queue inline, so further reports, and the reset, can arrive in the
// middle of an operation. No position in the call list is kept across a call out of this object.
class CSoftphoneEventHandler final : public sdk::ISoftphoneEventHandler {
public:
    // The sequencer and the listener may be null.
    CSoftphoneEventHandler(std::shared_ptr<IReadWriteCallContext> callContext, sdk::ILogger& logger,
                           std::shared_ptr<ICallEventSequencer> callEventSequencer,
                           std::shared_ptr<IHeadsetController> headsetController,
                           std::shared_ptr<telk_sdk::busylight::IBLController> busylightController,
                           sdk::ICallControlListener* callControlListener, ISessionManager& sessionManager,
                           sdk::SoftphoneInfoSt softphoneInfo);
    ~CSoftphoneEventHandler() override;

    void ResetSoftphoneHandler() override REQUIRES(sdk::kTaskLock);
    void SendLoginEvent() override REQUIRES(sdk::kTaskLock);
    void SendLogoutEvent() override REQUIRES(sdk::kTaskLock);
    void SendOutgoingCallEvent(const std::string& callId) override REQUIRES(sdk::kTaskLock);
    void SendIncomingCallEvent(const std::string& callId) override REQUIRES(sdk::kTaskLock);
    void SendActiveCallEvent(const std::string& callId) override REQUIRES(sdk::kTaskLock);
    void SendHoldCallEvent(const std::string& callId) override REQUIRES(sdk::kTaskLock);
    void SendEndCallEvent(const std::string& callId) override REQUIRES(sdk::kTaskLock);
    void SendActiveDeviceChanged(bool supportedDevice, const std::string& deviceInstanceId) override
        REQUIRES(sdk::kTaskLock);
    void SendMuteStatus(bool mute) override REQUIRES(sdk::kTaskLock);
    void RequestSystemInformation() override REQUIRES(sdk::kTaskLock);
    void SetPresentingContentStatus(bool presenting) override REQUIRES(sdk::kTaskLock);
    void SetIMNotificationEvent() override REQUIRES(sdk::kTaskLock);
    void SetPresenceStatus(const std::string& presence) override REQUIRES(sdk::kTaskLock);
    void SetDNDStatus(bool dnd) override REQUIRES(sdk::kTaskLock);

private:
    // Whether the list changed.
    bool UpdateCallState(const std::string& callId, CallState state) const REQUIRES(sdk::kTaskLock);
    // Makes room for a call that becomes active or outgoing: a softphone has only one of those.
    void HoldActiveAndEndOutgoing(const std::string& callId) const REQUIRES(sdk::kTaskLock);
    // Takes a call off the list, if it is there, and reports it as finished.
    void FinishCall(const std::string& callId) const REQUIRES(sdk::kTaskLock);
    void SendCallReport(const CallObject& call) const REQUIRES(sdk::kTaskLock);
    void ShowCalls() REQUIRES(sdk::kTaskLock);

    void UpdateHeadsetState() REQUIRES(sdk::kTaskLock);
    void UpdateBLState(bool imNotification) REQUIRES(sdk::kTaskLock);
    telk_sdk::busylight::StateInfo DeriveBLCallState(bool incoming, bool outgoing, bool active, bool held) const
        REQUIRES(sdk::kTaskLock);

    void LogInfo(const std::string& text) const { m_logger.WriteLog(sdk::LogLevel::Info, text); }

    const std::shared_ptr<IReadWriteCallContext> m_pCallContext;
    sdk::ILogger& m_logger;
    const std::shared_ptr<ICallEventSequencer> m_pCallEventSequencer;
    std::shared_ptr<IHeadsetController> m_pHeadsetController GUARDED_BY(sdk::kTaskLock);  // Empty after the reset.
    std::shared_ptr<telk_sdk::busylight::IBLController> m_pBLController
        GUARDED_BY(sdk::kTaskLock);  // Empty after the reset.
    sdk::ICallControlListener* const m_pCallControlListener;
    ISessionManager& m_sessionManager;
    bool m_bLoggedIn GUARDED_BY(sdk::kTaskLock) = false;
    const sdk::SoftphoneInfoSt m_softphoneInfo;
    std::string m_presenceStatus GUARDED_BY(sdk::kTaskLock);
    bool m_bPresentingContent GUARDED_BY(sdk::kTaskLock) = false;
    bool m_bDNDStatus GUARDED_BY(sdk::kTaskLock) = false;
};

}  // namespace wardline

#pragma once

#include <memory>
#include <string>

#include <telk/ICallControlListener.h>
#include <telk/ILogger.h>
#include <telk/ISoftphoneEventHandler.h>

#include "ipc/ISecureIPCClient.h"
#include "sdk/executor/TaskLock.h"

namespace wardline {

namespace sdk = telk::callcontrol::sdk;

// One softphone's handler in companion mode: sends each report to the companion application. Until that has confirmed
// the login, reports are dropped for good. The login itself is repeated at every new connection.
//
// Shared by the interface, its queuing decorator and the callbacks of CSDKEventHandler. Used under CTaskLock.
class CSoftphoneEventHandlerSDK final : public sdk::ISoftphoneEventHandler {
public:
    // The listener may be null.
    CSoftphoneEventHandlerSDK(std::shared_ptr<telk_sdk::internal::secure_ipc_client::ISecureIPCClient> client,
                              sdk::ILogger& logger, sdk::ICallControlListener* listener,
                              sdk::SoftphoneInfoSt softphoneInfo);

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

    // The channel came up or was lost.
    void SetSdkConnectionStatus(bool connected) REQUIRES(sdk::kTaskLock);
    // The companion application answered a login or a logout, or was lost.
    void SetSdkLoginStatus(bool loggedIn) REQUIRES(sdk::kTaskLock) {
        sdk::CTaskLock::AssertHeld();
        m_isSdkLoggedIn = loggedIn;
    }

private:
    using CIPCMessage = telk_sdk::internal::secure_ipc::CIPCMessage;

    // Logs the line, if there is one, and sends the message; does neither unless the softphone is logged in.
    void Report(const CIPCMessage& message, const std::string& line = {}) const REQUIRES(sdk::kTaskLock);
    void Send(const CIPCMessage& message) const REQUIRES(sdk::kTaskLock);
    void LogInfo(const std::string& text) const { m_logger.WriteLog(sdk::LogLevel::Info, text); }

    std::shared_ptr<telk_sdk::internal::secure_ipc_client::ISecureIPCClient> m_secureIPCClient
        GUARDED_BY(sdk::kTaskLock);  // Empty after the reset.
    sdk::ILogger& m_logger;
    bool m_isSdkConnected GUARDED_BY(sdk::kTaskLock) = false;
    bool m_isSdkLoggedIn GUARDED_BY(sdk::kTaskLock) = false;
    bool m_isLoginRequested GUARDED_BY(sdk::kTaskLock) = false;  // From the softphone's login to its logout.
    std::string m_activeDeviceInstanceId GUARDED_BY(sdk::kTaskLock);
    sdk::ICallControlListener* const m_listener;
    const sdk::SoftphoneInfoSt m_softphoneInfo;
};

}  // namespace wardline

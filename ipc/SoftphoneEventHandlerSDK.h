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

    void ResetSoftphoneHandler() override;
    void SendLoginEvent() override;
    void SendLogoutEvent() override;
    void SendOutgoingCallEvent(const std::string& callId) override;
    void SendIncomingCallEvent(const std::string& callId) override;
    void SendActiveCallEvent(const std::string& callId) override;
    void SendHoldCallEvent(const std::string& callId) override;
    void SendEndCallEvent(const std::string& callId) override;
    void SendActiveDeviceChanged(bool supportedDevice, const std::string& deviceInstanceId) override;
    void SendMuteStatus(bool mute) override;
    void RequestSystemInformation() override;
    void SetPresentingContentStatus(bool presenting) override;
    void SetIMNotificationEvent() override;
    void SetPresenceStatus(const std::string& presence) override;
    void SetDNDStatus(bool dnd) override;

    // The channel came up or was lost.
    void SetSdkConnectionStatus(bool connected);
    // The companion application answered a login or a logout, or was lost.
    void SetSdkLoginStatus(bool loggedIn) {
        sdk::CTaskLock::AssertHeld();
        m_isSdkLoggedIn = loggedIn;
    }

private:
    using CIPCMessage = telk_sdk::internal::secure_ipc::CIPCMessage;

    // Logs the line, if there is one, and sends the message; does neither unless the softphone is logged in.
    void Report(const CIPCMessage& message, const std::string& line = {}) const;
    void Send(const CIPCMessage& message) const;
    void LogInfo(const std::string& text) const { m_logger.WriteLog(sdk::LogLevel::Info, text); }

    std::shared_ptr<telk_sdk::internal::secure_ipc_client::ISecureIPCClient>
        m_secureIPCClient;  // Empty after the reset.
    sdk::ILogger& m_logger;
    bool m_isSdkConnected = false;
    bool m_isSdkLoggedIn = false;
    bool m_isLoginRequested = false;  // From the softphone's login to its logout.
    std::string m_activeDeviceInstanceId;
    sdk::ICallControlListener* const m_listener;
    const sdk::SoftphoneInfoSt m_softphoneInfo;
};

}  // namespace wardline

/*
 * Turns a softphone's reports into messages for the companion application and hands them to the
 * IPC client, as far as the connection and login state allow. A login request is remembered and
 * goes out once there is a connection, while calls, mute and presence pass through Report, which
 * needs a confirmed login. The requested flag is kept here, but the connected and logged-in flags
 * change only when the owner calls the two status setters. The public methods other than the
 * constructor assert the task lock first, and the private ones rely on that.
 */
#include "ipc/SoftphoneEventHandlerSDK.h"

#include <utility>

#include "sdk/executor/TaskLock.h"
#include "sdk/logging/LogText.h"

namespace wardline {
namespace {

using telk_sdk::internal::secure_ipc::CIPCMessage;
using telk_sdk::internal::secure_ipc::Events;

// The member pointer picks the field to fill, so one helper serves texts and booleans alike. Value
// is deduced from both the field and the value, so the two types must agree exactly: a string
// literal for a std::string field does not compile.
template <typename Value>
CIPCMessage MessageWith(Events kind, Value CIPCMessage::*field, const Value& value) {
    CIPCMessage message(kind);
    message.*field = value;
    return message;
}

CIPCMessage CallMessage(Events kind, const std::string& callId) {
    return MessageWith(kind, &CIPCMessage::callId, callId);
}

}  // namespace

// The logger is kept by reference and the listener as a bare pointer, so both must outlive the
// handler.
CSoftphoneEventHandlerSDK::CSoftphoneEventHandlerSDK(
    std::shared_ptr<telk_sdk::internal::secure_ipc_client::ISecureIPCClient> client, sdk::ILogger& logger,
    sdk::ICallControlListener* listener, sdk::SoftphoneInfoSt softphoneInfo)
    : m_secureIPCClient(std::move(client)),
      m_logger(logger),
      m_listener(listener),
      m_softphoneInfo(std::move(softphoneInfo)) {}

// The handler can still be called afterwards: its flags go on changing, but Send finds no client
// and does nothing.
void CSoftphoneEventHandlerSDK::ResetSoftphoneHandler() {
    sdk::CTaskLock::AssertHeld();
    LogInfo("ResetSoftphoneEventHandlerSDK");
    m_secureIPCClient.reset();
}

// Login while disconnected: the listener hears WaitingForSdk and nothing is sent. When the channel
// comes up, SetSdkConnectionStatus calls this again, the listener hears WaitingForSdk a second
// time, and the message goes out.
void CSoftphoneEventHandlerSDK::SendLoginEvent() {
    sdk::CTaskLock::AssertHeld();
    // Applies to the repeat at a new connection too, so SetSdkLoginStatus must have cleared the
    // flag by then, or no login is sent.
    if (m_isSdkLoggedIn) {
        m_logger.WriteLog(sdk::LogLevel::Error, "SendLoginEvent: Already logged in, so ignoring");
        return;
    }
    // Set before the listener is called, so that a logout made from inside the callback can clear
    // it and is noticed below.
    m_isLoginRequested = true;
    if (m_listener) {
        m_listener->OnLoginStatusChanged(sdk::LoginStatus::WaitingForSdk);
    }
    if (!m_isLoginRequested) {
        return;  // A logout ran inside the listener.
    }
    if (!m_isSdkConnected) {
        LogInfo("Ignore login event, waiting for connection with Sdk");
        return;
    }
    LogInfo("Login Event " + m_softphoneInfo.softphoneName);
    CIPCMessage message(Events::MSG_SP_LOGIN);
    message.softphoneName = m_softphoneInfo.softphoneName;
    message.softphoneBrandName = m_softphoneInfo.softphoneBrandName;
    message.softphoneVersion = m_softphoneInfo.softphoneVersion;
    message.offhookSupport = true;
    message.redialSupport = true;
    Send(message);
}

// The softphone counts as logged in until the companion application answers.
void CSoftphoneEventHandlerSDK::SendLogoutEvent() {
    sdk::CTaskLock::AssertHeld();
    LogInfo("Logout Event");
    // Cleared even when Report drops the message, so that a softphone which logs out while
    // disconnected is not logged in at the next connection.
    m_isLoginRequested = false;
    Report(CIPCMessage(Events::MSG_SP_LOG_OUT));
}

void CSoftphoneEventHandlerSDK::SendOutgoingCallEvent(const std::string& callId) {
    sdk::CTaskLock::AssertHeld();
    Report(CallMessage(Events::MSG_OUTGOING_CALL, callId), "Outgoing call " + callId);
}

void CSoftphoneEventHandlerSDK::SendIncomingCallEvent(const std::string& callId) {
    sdk::CTaskLock::AssertHeld();
    Report(CallMessage(Events::MSG_INCOMING_CALL, callId), "Incoming call " + callId);
}

void CSoftphoneEventHandlerSDK::SendActiveCallEvent(const std::string& callId) {
    sdk::CTaskLock::AssertHeld();
    Report(CallMessage(Events::MSG_ACTIVE_CALL, callId));
}

void CSoftphoneEventHandlerSDK::SendHoldCallEvent(const std::string& callId) {
    sdk::CTaskLock::AssertHeld();
    Report(CallMessage(Events::MSG_HOLD_CALL, callId));
}

void CSoftphoneEventHandlerSDK::SendEndCallEvent(const std::string& callId) {
    sdk::CTaskLock::AssertHeld();
    Report(CallMessage(Events::MSG_END_CALL, callId), "End call " + callId);
}

void CSoftphoneEventHandlerSDK::SendActiveDeviceChanged(bool supportedDevice, const std::string& deviceInstanceId) {
    sdk::CTaskLock::AssertHeld();
    m_activeDeviceInstanceId = deviceInstanceId;
    // Tested here and not left to Report, which would drop the change without a line in the log.
    if (!m_isSdkLoggedIn) {
        LogInfo("Ignored ActiveDeviceChanged event, waiting for sdk login");
        return;
    }
    auto message = MessageWith(Events::MSG_SP_ACTIVE_DEVICE_CHANGED, &CIPCMessage::supportedDevice, supportedDevice);
    message.headsetInfo.deviceInstanceId = m_activeDeviceInstanceId;
    Send(message);
}

void CSoftphoneEventHandlerSDK::SendMuteStatus(bool mute) {
    sdk::CTaskLock::AssertHeld();
    Report(MessageWith(Events::MSG_SP_MUTE, &CIPCMessage::muteStatus, mute), "Mute Status " + sdk::FlagText(mute));
}

// Needs the connection but no login, so it goes straight to Send; Report would drop it until the
// login is confirmed.
void CSoftphoneEventHandlerSDK::RequestSystemInformation() {
    sdk::CTaskLock::AssertHeld();
    if (!m_isSdkConnected) {
        LogInfo("Ignore system info event, waiting for connection with Sdk");
        return;
    }
    LogInfo("System Info Event ");
    Send(CIPCMessage(Events::MSG_SYSTEM_INFO));
}

void CSoftphoneEventHandlerSDK::SetPresentingContentStatus(bool presenting) {
    sdk::CTaskLock::AssertHeld();
    Report(MessageWith(Events::MSG_SP_PRESENTING_STATUS, &CIPCMessage::presentingStatus, presenting));
}

void CSoftphoneEventHandlerSDK::SetIMNotificationEvent() {
    sdk::CTaskLock::AssertHeld();
    Report(CIPCMessage(Events::MSG_SP_IM_EVENT));
}

void CSoftphoneEventHandlerSDK::SetPresenceStatus(const std::string& presence) {
    sdk::CTaskLock::AssertHeld();
    Report(MessageWith(Events::MSG_SP_PRESENCE, &CIPCMessage::presence, presence));
}

void CSoftphoneEventHandlerSDK::SetDNDStatus(bool dnd) {
    sdk::CTaskLock::AssertHeld();
    Report(MessageWith(Events::MSG_SP_DNDSTATUS, &CIPCMessage::dndStatus, dnd));
}

void CSoftphoneEventHandlerSDK::SetSdkConnectionStatus(bool connected) {
    sdk::CTaskLock::AssertHeld();
    // Stored before the login is repeated, because SendLoginEvent reads it and would otherwise
    // stop at its waiting branch. A lost connection leaves the logged-in flag as it is; that one
    // is cleared through SetSdkLoginStatus.
    m_isSdkConnected = connected;
    if (connected && m_isLoginRequested) {
        LogInfo("Sdk connection established. So sending login event");
        SendLoginEvent();
    }
}

// Looks at the login alone, not at the connection. A dropped report is neither logged nor kept for
// later, and the caller is not told.
void CSoftphoneEventHandlerSDK::Report(const CIPCMessage& message, const std::string& line) const {
    if (!m_isSdkLoggedIn) {
        return;
    }
    if (!line.empty()) {
        LogInfo(line);
    }
    Send(message);
}

void CSoftphoneEventHandlerSDK::Send(const CIPCMessage& message) const {
    if (m_secureIPCClient) {
        m_secureIPCClient->SendMessage(message);
    }
}

}  // namespace wardline

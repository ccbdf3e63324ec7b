#include "ipc/SDKEventHandler.h"

#include <stdexcept>

#include "sdk/executor/TaskLock.h"

namespace wardline {

using telk_sdk::internal::secure_ipc::Events;
using Listener = sdk::ICallControlListener;

void CSDKEventHandler::OnConnectionStatusChanged(bool connected) {
    sdk::CTaskLock::AssertHeld();
    const auto report = ++m_connectionReports;
    if (connected) {
        LogInfo("[CSDKEventHandler] Client connected with server");
    } else {
        LogInfo("[CSDKEventHandler] Disconnected from server");
        ReportLoginStatus(sdk::LoginStatus::WaitingForSdk);
    }
    // A newer report may have run inside the listener, and this one must not undo it.
    if (m_sdkConnectionStatusCallBack && report == m_connectionReports) {
        LogInfo("[CSDKEventHandler] SdkConnectionCallback calling");
        m_sdkConnectionStatusCallBack(connected);
    }
}

void CSDKEventHandler::HeadsetInputEvent(const CIPCMessage& message) {
    sdk::CTaskLock::AssertHeld();
    if (!m_listener) {
        m_logger.WriteLog(sdk::LogLevel::Error, "Call Control Listener interface returns nullptr");
        return;
    }
    switch (message.event) {
        case Events::MSG_SP_LOGIN_STATUS:
            LogInfo("Processing Login status");
            ReportLoginStatus(message.loginStatus ? sdk::LoginStatus::LoggedInThroughSdk : sdk::LoginStatus::LoggedOut);
            break;
        case Events::MSG_HS_ACCEPT_CALL:
            LogInfo("Processing Accept call event");
            m_listener->OnAcceptCall(message.callId);
            break;
        case Events::MSG_HS_END_CALL:
            LogInfo("Processing End call event");
            m_listener->OnEndCall(message.callId);
            break;
        case Events::MSG_HS_RESUME_CALL:
            m_listener->OnResumeCall(message.callId);
            break;
        case Events::MSG_HS_REJECT_CALL:
            LogInfo("Processing Drop event");
            m_listener->OnRejectCall(message.callId);
            break;
        case Events::MSG_HS_HOLD_CALL:
            LogInfo("Processing Hold call event");
            m_listener->OnHoldCall(message.callId);
            break;
        case Events::MSG_HS_CALL_MUTE:
            LogInfo("Processing Mute/Unmute event");
            m_listener->OnMuteCall(message.muteStatus);
            break;
        case Events::MSG_HS_REDIAL:
            LogInfo("Processing Redial event");
            m_listener->OnRedial(message.headsetInfo.deviceInstanceId);
            break;
        case Events::MSG_HS_AVAILABLE:
            ReportDevice(message, "Processing HS Available event", &Listener::OnHeadsetAvailable);
            break;
        case Events::MSG_HS_REMOVED:
            ReportDevice(message, "Processing HS Removed event", &Listener::OnHeadsetRemoved);
            break;
        case Events::MSG_HS_CONNECTED:
            ReportDevice(message, "Processing HS Connected event", &Listener::OnActiveDeviceSet);
            break;
        case Events::MSG_HS_DISCONNECTED:
            ReportDevice(message, "Processing HS Disconnected event", &Listener::OnActiveDeviceCleared);
            break;
        case Events::MSG_HS_OFFHOOK:
            LogInfo("Processing OffHook event");
            m_listener->OnOffHook(message.headsetInfo.deviceInstanceId);
            break;
        case Events::MSG_SYSTEM_INFO:
            LogInfo("Processing System Info event");
            m_listener->OnSystemInformation(message.systemInfo.productName, message.systemInfo.version);
            break;
        default:
            LogInfo("No known Events");
            break;
    }
}

// The handler hears first, so that it takes the reports with which the softphone answers.
void CSDKEventHandler::ReportLoginStatus(sdk::LoginStatus status) const {
    if (m_sdkLoginStatusCallBack) {
        m_sdkLoginStatusCallBack(status == sdk::LoginStatus::LoggedInThroughSdk);
    }
    if (m_listener) {
        m_listener->OnLoginStatusChanged(status);
    }
}

void CSDKEventHandler::ReportDevice(const CIPCMessage& message, const char* line, DeviceOperation operation) const {
    const auto& headset = message.headsetInfo;
    const auto pid = ReadId("PID", headset.pid);
    const auto vid = ReadId("VID", headset.vid);
    const sdk::DeviceInfo device(headset.deviceInstanceId, headset.headsetName, headset.deviceFriendlyName,
                                 headset.deviceSerialNo, headset.role, pid, vid);
    LogInfo(line);
    (m_listener->*operation)(device);
}

// The decimal number that the text begins with.
std::int32_t CSDKEventHandler::ReadId(const char* key, const std::string& text) const {
    try {
        return std::stoi(text);
    } catch (const std::logic_error&) {
        m_logger.WriteLog(sdk::LogLevel::Warning,
                          std::string("[CSDKEventHandler] Invalid ") + key + " \"" + text + "\", using 0");
        return 0;
    }
}

}  // namespace wardline

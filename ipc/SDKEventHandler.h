#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <telk/ICallControlListener.h>
#include <telk/ILogger.h>

#include "ipc/ISecureIPCClient.h"
#include "sdk/executor/TaskLock.h"

namespace wardline {

namespace sdk = telk::callcontrol::sdk;

// Turns what the channel reports into calls of one softphone's listener, and tells that softphone's handler about the
// connection and the login.
//
// Shared by the interface and, if that interface created it, the channel client. Used under CTaskLock.
class CSDKEventHandler final : public telk_sdk::internal::secure_ipc_client::ISecureIPCClientListener {
public:
    using CIPCMessage = telk_sdk::internal::secure_ipc::CIPCMessage;
    using StatusCallBack = std::function<void(bool)>;

    // The listener may be null.
    CSDKEventHandler(sdk::ILogger& logger, sdk::ICallControlListener* listener)
        : m_logger(logger), m_listener(listener) {}

    // Not to be called from inside the callback that they replace.
    void SetSdkConnectionStatusCallBack(const StatusCallBack& callBack) REQUIRES(sdk::kTaskLock) {
        sdk::CTaskLock::AssertHeld();
        m_sdkConnectionStatusCallBack = callBack;
    }
    void SetSdkLoginStatusCallBack(const StatusCallBack& callBack) REQUIRES(sdk::kTaskLock) {
        sdk::CTaskLock::AssertHeld();
        m_sdkLoginStatusCallBack = callBack;
    }

    void OnConnectionStatusChanged(bool connected) override REQUIRES(sdk::kTaskLock);
    void OnMessageReceived(const CIPCMessage& message) override REQUIRES(sdk::kTaskLock) { HeadsetInputEvent(message); }

    void HeadsetInputEvent(const CIPCMessage& message) REQUIRES(sdk::kTaskLock);

private:
    using DeviceOperation = void (sdk::ICallControlListener::*)(const sdk::DeviceInfo&);

    void ReportLoginStatus(sdk::LoginStatus status) const REQUIRES(sdk::kTaskLock);
    void ReportDevice(const CIPCMessage& message, const char* line, DeviceOperation operation) const
        REQUIRES(sdk::kTaskLock);
    std::int32_t ReadId(const char* key, const std::string& text) const REQUIRES(sdk::kTaskLock);
    void LogInfo(const std::string& text) const { m_logger.WriteLog(sdk::LogLevel::Info, text); }

    sdk::ILogger& m_logger;
    sdk::ICallControlListener* const m_listener;
    StatusCallBack m_sdkConnectionStatusCallBack GUARDED_BY(sdk::kTaskLock);
    StatusCallBack m_sdkLoginStatusCallBack GUARDED_BY(sdk::kTaskLock);
    unsigned m_connectionReports GUARDED_BY(sdk::kTaskLock) = 0;
};

}  // namespace wardline

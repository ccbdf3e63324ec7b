// The wire format. The companion application relies on these names and keys, and on the order of the members.
#include "ipc/MessageKinds.h"

namespace telk_sdk::internal::secure_ipc {
namespace {

void LoginAndLogoutEventHandler(IMembers& members, CIPCMessage& message) {
    members.Text("SoftphoneName", message.softphoneName);
    members.Text("SoftphoneBrandName", message.softphoneBrandName);
    members.Text("SoftphoneVersion", message.softphoneVersion);
    members.Flag("OffhookSupport", message.offhookSupport, true);
    members.Flag("RedialSupport", message.redialSupport, true);
}

void CallEventHandler(IMembers& members, CIPCMessage& message) {
    members.Text("CallId", message.callId);
}

void MuteEventHandler(IMembers& members, CIPCMessage& message) {
    members.Digit("MuteStatus", message.muteStatus);
}

void ActiveDeviceChangedHandler(IMembers& members, CIPCMessage& message) {
    members.Text("DeviceInstanceId", message.headsetInfo.deviceInstanceId);
    members.Flag("SupportedDevice", message.supportedDevice, true);
}

void SPLoginStatusEventHandler(IMembers& members, CIPCMessage& message) {
    members.Flag("Status", message.loginStatus, false);
}

void HSMuteUnMuteStatusHandler(IMembers& members, CIPCMessage& message) {
    members.Text("DeviceInstanceId", message.headsetInfo.deviceInstanceId);
    members.Digit("MuteStatus", message.muteStatus);
}

void DeviceEventHandler(IMembers& members, CIPCMessage& message) {
    members.Text("HeadsetName", message.headsetInfo.headsetName);
    members.Text("DeviceInstanceId", message.headsetInfo.deviceInstanceId);
    members.Text("DeviceFriendlyName", message.headsetInfo.deviceFriendlyName);
    members.Text("DeviceSerialNo", message.headsetInfo.deviceSerialNo);
    members.Text("HeadsetPath", message.headsetInfo.headsetPath);
    members.Text("PID", message.headsetInfo.pid);
    members.Text("VID", message.headsetInfo.vid);
}

void SystemInformation(IMembers& members, CIPCMessage& message) {
    members.Text("ProductName", message.systemInfo.productName);
    members.Text("Version", message.systemInfo.version);
}

void PresentingStatusHandler(IMembers& members, CIPCMessage& message) {
    members.Flag("PresentingStatus", message.presentingStatus, false);
}

void IMNotificationEventHandler(IMembers& /*members*/, CIPCMessage& /*message*/) {}

void SPPresenceHandler(IMembers& members, CIPCMessage& message) {
    members.Text("Presence", message.presence);
}

void DNDStatusHandler(IMembers& members, CIPCMessage& message) {
    members.Flag("DNDStatus", message.dndStatus, false);
}

constexpr MessageKind kKinds[] = {
    {Events::MSG_SP_LOGIN, "MSG_SP_LOGIN", LoginAndLogoutEventHandler},
    {Events::MSG_SP_LOG_OUT, "MSG_SP_LOG_OUT", LoginAndLogoutEventHandler},
    {Events::MSG_INCOMING_CALL, "MSG_INCOMING_CALL", CallEventHandler},
    {Events::MSG_OUTGOING_CALL, "MSG_OUTGOING_CALL", CallEventHandler},
    {Events::MSG_ACTIVE_CALL, "MSG_ACTIVE_CALL", CallEventHandler},
    {Events::MSG_SP_MUTE, "MSG_SP_MUTE", MuteEventHandler},
    {Events::MSG_HOLD_CALL, "MSG_HOLD_CALL", CallEventHandler},
    {Events::MSG_END_CALL, "MSG_END_CALL", CallEventHandler},
    {Events::MSG_SP_ACTIVE_DEVICE_CHANGED, "MSG_SP_ACTIVE_DEVICE_CHANGED", ActiveDeviceChangedHandler},
    {Events::MSG_SP_LOGIN_STATUS, "MSG_SP_LOGIN_STATUS", SPLoginStatusEventHandler},
    {Events::MSG_HS_ACCEPT_CALL, "MSG_HS_ACCEPT_CALL", CallEventHandler},
    {Events::MSG_HS_END_CALL, "MSG_HS_END_CALL", CallEventHandler},
    {Events::MSG_HS_RESUME_CALL, "MSG_HS_RESUME_CALL", CallEventHandler},
    {Events::MSG_HS_REJECT_CALL, "MSG_HS_REJECT_CALL", CallEventHandler},
    {Events::MSG_HS_HOLD_CALL, "MSG_HS_HOLD_CALL", CallEventHandler},
    {Events::MSG_HS_CALL_MUTE, "MSG_HS_CALL_MUTE", HSMuteUnMuteStatusHandler},
    {Events::MSG_HS_REDIAL, "MSG_HS_REDIAL", DeviceEventHandler},
    {Events::MSG_HS_AVAILABLE, "MSG_HS_AVAILABLE", DeviceEventHandler},
    {Events::MSG_HS_REMOVED, "MSG_HS_REMOVED", DeviceEventHandler},
    {Events::MSG_HS_CONNECTED, "MSG_HS_CONNECTED", DeviceEventHandler},
    {Events::MSG_HS_DISCONNECTED, "MSG_HS_DISCONNECTED", DeviceEventHandler},
    {Events::MSG_HS_OFFHOOK, "MSG_HS_OFFHOOK", DeviceEventHandler},
    {Events::MSG_SYSTEM_INFO, "MSG_SYSTEM_INFO", SystemInformation, "IPCSystemInformation Start"},
    {Events::MSG_SP_PRESENTING_STATUS, "MSG_SP_PRESENTING_STATUS", PresentingStatusHandler},
    {Events::MSG_SP_IM_EVENT, "MSG_SP_IM_EVENT", IMNotificationEventHandler, "IPCIMNotificationEventHandler"},
    {Events::MSG_SP_PRESENCE, "MSG_SP_PRESENCE", SPPresenceHandler},
    {Events::MSG_SP_DNDSTATUS, "MSG_SP_DNDSTATUS", DNDStatusHandler},
};

}  // namespace

const MessageKind* FindKind(Events event) {
    for (const auto& kind : kKinds) {
        if (kind.event == event) {
            return &kind;
        }
    }
    return nullptr;
}

Events EventNamed(std::string_view name) {
    for (const auto& kind : kKinds) {
        if (kind.name == name) {
            return kind.event;
        }
    }
    return Events::MSG_UNKNOWN;
}

}  // namespace telk_sdk::internal::secure_ipc

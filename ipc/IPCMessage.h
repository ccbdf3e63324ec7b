#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <telk/Types.h>

namespace telk_sdk::internal::secure_ipc_messages {

// The kinds of message. Each travels under its name.
enum class Events : std::int32_t {
    MSG_UNKNOWN = 0,

    // From the library.
    MSG_SP_LOGIN = 1,
    MSG_SP_LOG_OUT = 2,
    MSG_INCOMING_CALL = 3,
    MSG_OUTGOING_CALL = 4,
    MSG_ACTIVE_CALL = 5,
    MSG_SP_MUTE = 6,
    MSG_HOLD_CALL = 7,
    MSG_END_CALL = 8,
    MSG_SP_ACTIVE_DEVICE_CHANGED = 9,

    // From the companion application.
    MSG_SP_LOGIN_STATUS = 10,
    MSG_HS_ACCEPT_CALL = 11,
    MSG_HS_END_CALL = 12,
    MSG_HS_RESUME_CALL = 13,
    MSG_HS_REJECT_CALL = 14,
    MSG_HS_HOLD_CALL = 15,
    MSG_HS_CALL_MUTE = 16,
    MSG_HS_REDIAL = 17,
    MSG_HS_AVAILABLE = 18,
    MSG_HS_REMOVED = 19,
    MSG_HS_CONNECTED = 20,
    MSG_HS_DISCONNECTED = 21,
    MSG_HS_OFFHOOK = 22,

    // The library's request, and the answer to it.
    MSG_SYSTEM_INFO = 23,

    // From the library, since protocol version 4.
    MSG_SP_PRESENTING_STATUS = 24,
    MSG_SP_IM_EVENT = 25,
    MSG_SP_PRESENCE = 26,
    MSG_SP_DNDSTATUS = 27,
};

}  // namespace telk_sdk::internal::secure_ipc_messages

namespace telk_sdk::internal::secure_ipc {

using secure_ipc_messages::Events;

struct HeadsetInfo {
    HeadsetInfo() = default;
    HeadsetInfo(std::string instanceId, std::string friendlyName, std::string serialNo, std::string name,
                std::string path, std::string productId, std::string vendorId)
        : deviceInstanceId(std::move(instanceId)),
          deviceFriendlyName(std::move(friendlyName)),
          deviceSerialNo(std::move(serialNo)),
          headsetName(std::move(name)),
          headsetPath(std::move(path)),
          pid(std::move(productId)),
          vid(std::move(vendorId)) {}

    std::string deviceInstanceId;
    std::string deviceFriendlyName;
    // No message carries it.
    telk::callcontrol::sdk::HeadsetRole role = telk::callcontrol::sdk::HeadsetRole::Unknown;
    std::string deviceSerialNo;
    std::string headsetName;
    std::string headsetPath;
    std::string pid;  // In decimal.
    std::string vid;  // In decimal.
};

// Who the companion application is.
struct SystemInfo {
    std::string productName;
    std::string version;
};

// One message in either direction. Its kind decides which fields travel: see MessageKinds.cpp.
class CIPCMessage {
public:
    CIPCMessage() = default;
    explicit CIPCMessage(Events kind) : event(kind) {}
    virtual ~CIPCMessage() = default;

    CIPCMessage(const CIPCMessage&) = default;
    CIPCMessage& operator=(const CIPCMessage&) = default;

    void SetSystemInfo(const SystemInfo& info) { systemInfo = info; }

    Events event = Events::MSG_UNKNOWN;
    std::string softphoneName;
    std::string softphoneBrandName;
    std::string softphoneVersion;
    std::string callId;
    bool muteStatus = false;
    bool loginStatus = false;
    HeadsetInfo headsetInfo;
    bool offhookSupport = false;
    bool redialSupport = false;
    bool supportedDevice = false;
    SystemInfo systemInfo;
    bool presentingStatus = false;
    std::string presence;
    bool dndStatus = false;
};

}  // namespace telk_sdk::internal::secure_ipc
